// The home screen as the app builds it: the screen itself, and the services it reaches outside
// the interface layer answered from the root, the profile manager, the social manager, the ads,
// the game-service facade and its configuration, and the settings panel. The panels that do not exist
// yet (friends explorer, after-stage offers, upgrading-now icons, home tutorial) are left unset:
// their controls do nothing, and the tutorial ends as soon as it would start.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"

namespace vodurozarorezi::hedgewick::app {

class HomescreenLink {
 public:
  // Fills the home screen's services.
  static void Install();
  // Empties them again.
  static void Withdraw();
  static std::shared_ptr<services::IHomescreen> Make(double stageWidth, double stageHeight);
};

}  // namespace vodurozarorezi::hedgewick::app
