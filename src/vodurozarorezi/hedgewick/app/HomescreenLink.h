// The home screen as the app builds it: the screen itself, and the services it reaches outside
// the interface layer answered from the root, the profile manager, the social login, the ads and
// the game service of the local stand-ins. Panels that other parts of the game build are not
// wired until they exist; their controls then do nothing.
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
