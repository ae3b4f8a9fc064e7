// The home screen as the app builds it: the screen itself, and the services it reaches outside
// the interface layer answered from the root, the profile manager, the social login, the ads,
// the game service of the local stand-ins and the settings panel. The panels that do not exist
// yet (friends explorer, after-stage offers, upgrading-now icons, home tutorial) are left unset:
// their controls do nothing, and the tutorial ends as soon as it would start.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"

namespace vodurozarorezi::hedgewick::app {

class LocalStandIns;

class HomescreenLink {
 public:
  // Fills the home screen's services (standIns may be null: no social login, no game service).
  static void Install(LocalStandIns* standIns);
  // Empties them again.
  static void Withdraw();
  static std::shared_ptr<services::IHomescreen> Make(double stageWidth, double stageHeight);
};

}  // namespace vodurozarorezi::hedgewick::app
