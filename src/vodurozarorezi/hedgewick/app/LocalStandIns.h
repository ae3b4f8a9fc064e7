// The outside services of a phone as the app plays them: the platform's local stand-ins (social
// login sheet, push, local notifications, house ads, rate prompt, game service, dialogs,
// analytics) on an overlay above the game, kept in the device store. They are installed as the
// extensions of the game's own services (the social manager, push and local notifications, the
// rate prompt, the ads facade, the game-service facade); the profile and its manager reach those
// through their links, the root through Fill. On the desktop profile every stand-in reports
// itself unsupported, as a phone's extensions would be missing. The stand-ins must outlive the
// root; going, they take the game's services back to their empty state.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/app/StageHost.h"
#include "platform/runtime/Application.h"
#include "platform/services/local/LocalAdNetwork.h"
#include "platform/services/local/LocalAnalytics.h"
#include "platform/services/local/LocalBannerAds.h"
#include "platform/services/local/LocalGameService.h"
#include "platform/services/local/LocalLinkOpener.h"
#include "platform/services/local/LocalNativeDialogs.h"
#include "platform/services/local/LocalNotifications.h"
#include "platform/services/local/LocalPushService.h"
#include "platform/services/local/LocalRatePrompt.h"
#include "platform/services/local/LocalSocialLogin.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/StoreServiceStore.h"
#include "vodurozarorezi/hedgewick/app/local/GameServicesInfo.h"
#include "vodurozarorezi/hedgewick/app/local/LocalNotificationsLink.h"
#include "vodurozarorezi/hedgewick/app/local/PushManagerLink.h"
#include "vodurozarorezi/hedgewick/app/local/SocialManagerLink.h"
#include "vodurozarorezi/hedgewick/app/services/AppServices.h"

namespace vodurozarorezi::hedgewick::app {

class LocalStandIns {
 public:
  // The overlay covers the host's stage; analytics lines go to analyticsFile (empty: the user's
  // data folder). The game service knows the game's achievements (their service ids), as the
  // real service lists every achievement of the game to its players.
  LocalStandIns(platform::runtime::Application& app, platform::app::StageHost& host,
                std::filesystem::path analyticsFile = {},
                platform::services::local::LocalGameServiceSettings gameServiceSettings = {});
  // The game service's player with the achievements of a GameService.xml (their service ids,
  // named by the game's ids); none when the file does not read.
  static platform::services::local::LocalGameServiceSettings GameServiceSettings(
      const std::filesystem::path& gameServiceXml);
  ~LocalStandIns();
  LocalStandIns(const LocalStandIns&) = delete;
  LocalStandIns& operator=(const LocalStandIns&) = delete;

  // The root's services: ads, rate prompt, game-service sign-in with the reading of the
  // game-service configuration and the achievements, the social launch reading and the local
  // notifications.
  void Fill(services::AppServices& services);

  platform::services::local::OverlayLayer& Overlay() { return *overlay; }
  platform::services::local::LocalSocialLogin& SocialLogin() { return *socialLogin; }
  platform::services::local::LocalNotifications& Notifications() { return *notifications; }
  platform::services::local::LocalPushService& Push() { return *push; }
  platform::services::local::LocalRatePrompt& RatePrompt() { return *ratePrompt; }
  platform::services::local::LocalGameService& GameService() { return *gameService; }
  platform::services::local::LocalAnalytics& Analytics() { return *analytics; }
  platform::services::local::LocalNativeDialogs& Dialogs() { return *dialogs; }
  platform::services::local::LocalLinkOpener& Links() { return *links; }
  platform::services::local::LocalAdNetwork* AdNetwork(const std::string& name) const;

 private:
  void Install();
  void Uninstall();
  // A phone draws its services' screens (a video ad) above a game that has stopped drawing;
  // here the overlay is drawn alone while the game's display is stopped.
  void DrawOverTheStoppedGame();

  platform::runtime::Application& app;
  platform::app::StageHost& host;
  platform::runtime::Application::HookId renderHook = 0;
  platform::services::local::StoreServiceStore store;
  std::shared_ptr<platform::services::local::OverlayLayer> overlay;
  std::unique_ptr<platform::services::local::LocalNativeDialogs> dialogs;
  std::unique_ptr<platform::services::local::LocalLinkOpener> links;
  std::unique_ptr<platform::services::local::LocalSocialLogin> socialLogin;
  std::unique_ptr<platform::services::local::LocalNotifications> notifications;
  std::unique_ptr<platform::services::local::LocalPushService> push;
  std::unique_ptr<platform::services::local::LocalRatePrompt> ratePrompt;
  std::unique_ptr<platform::services::local::LocalGameService> gameService;
  std::shared_ptr<platform::services::local::LocalAnalytics> analytics;
  std::map<std::string, std::shared_ptr<platform::services::local::LocalAdNetwork>> adNetworks;
  std::shared_ptr<platform::services::local::LocalBannerAds> banner;

  std::unique_ptr<local::SocialManagerLink> socialLink;
  std::unique_ptr<local::PushManagerLink> pushLink;
  std::unique_ptr<local::LocalNotificationsLink> notificationsLink;
  std::unique_ptr<local::GameServicesInfo> gameServicesInfo;
};

}  // namespace vodurozarorezi::hedgewick::app
