// The friends explorer, the inbox messages and the chat phrases as the app plays them: their
// services (SocialServices) answered from the root, the wallet, the back-office client, the
// stand-ins' geolocation, message boxes and toasts; the messages manager as the profile
// manager's; and the user rows' chat button. The home screen reaches the panels through
// MakeFriendsExplorer and MessagesManager::ShowNewestUnreadMessage.
#pragma once

#include <memory>

#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app {

class Hedgewick;
class LocalStandIns;

class SocialLink {
 public:
  // standIns may be null (tests without the phone's services: no geolocation then).
  static void Install(Hedgewick& root, LocalStandIns* standIns);
  static void Withdraw();

  static std::shared_ptr<popups::IPopUp> MakeFriendsExplorer();
  // The newest unread inbox message in its panel (the home screen's mail widget).
  static void ShowNewestUnreadMessage();
};

}  // namespace vodurozarorezi::hedgewick::app
