// The outside services of a phone as the app plays them: the platform's local stand-ins (social
// login sheet, push, local notifications, house ads, rate prompt, game service, analytics) on an
// overlay above the game, kept in the device store, with the game's side of each over them. The
// profile and its manager are given theirs, the root receives its own through Fill. On the
// desktop profile every stand-in reports itself unsupported, as a phone's extensions would be
// missing. The stand-ins must outlive the root.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/app/StageHost.h"
#include "platform/runtime/Application.h"
#include "platform/services/local/LocalAdNetwork.h"
#include "platform/services/local/LocalAnalytics.h"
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
#include "vodurozarorezi/hedgewick/app/local/LocalNotificationsManager.h"
#include "vodurozarorezi/hedgewick/app/local/LocalPushManager.h"
#include "vodurozarorezi/hedgewick/app/local/LocalSocialManager.h"
#include "vodurozarorezi/hedgewick/app/services/AppServices.h"

namespace vodurozarorezi::hedgewick::app {

class LocalStandIns {
 public:
  // The overlay covers the host's stage; analytics lines go to analyticsFile (empty: the user's
  // data folder).
  LocalStandIns(platform::runtime::Application& app, platform::app::StageHost& host,
                std::filesystem::path analyticsFile = {});
  ~LocalStandIns();
  LocalStandIns(const LocalStandIns&) = delete;
  LocalStandIns& operator=(const LocalStandIns&) = delete;

  // The root's services: ads, rate prompt, game-service sign-in, the social launch reading and
  // the local notifications.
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
  local::LocalSocialManager& Social() { return *socialManager; }

 private:
  void Install();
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

  std::unique_ptr<local::LocalSocialManager> socialManager;
  std::unique_ptr<local::LocalPushManager> pushManager;
  std::unique_ptr<local::LocalNotificationsManager> notificationsManager;
  std::unique_ptr<local::GameServicesInfo> gameServicesInfo;
};

}  // namespace vodurozarorezi::hedgewick::app
