#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"

#include "platform/net/Reachability.h"
#include "platform/services/local/LocalServiceSettings.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/hedgewick/app/GameServicesSignIn.h"
#include "vodurozarorezi/hedgewick/app/local/LocalAdsManager.h"
#include "vodurozarorezi/hedgewick/app/local/LocalFacebookLaunch.h"
#include "vodurozarorezi/hedgewick/app/local/LocalRateApp.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/utils/MobileVersion.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::hedgewick::app {

namespace loc = platform::services::local;

LocalStandIns::LocalStandIns(platform::runtime::Application& application, platform::app::StageHost& stageHost,
                             std::filesystem::path analyticsFile)
    : app(application),
      host(stageHost),
      store(utils::SharedObjectManager::Store()),
      overlay(std::make_shared<loc::OverlayLayer>(host.GetStage(), host.GetStage()->StageWidth(),
                                                  host.GetStage()->StageHeight())),
      dialogs(std::make_unique<loc::LocalNativeDialogs>(overlay)),
      links(std::make_unique<loc::LocalLinkOpener>()),
      socialLogin(std::make_unique<loc::LocalSocialLogin>(store, overlay)),
      notifications(std::make_unique<loc::LocalNotifications>(store, overlay)),
      push(std::make_unique<loc::LocalPushService>(store, overlay)),
      ratePrompt(std::make_unique<loc::LocalRatePrompt>(store, *dialogs, *links, loc::LocalRatePromptSettings{})),
      gameService(std::make_unique<loc::LocalGameService>(store, overlay, loc::LocalGameServiceSettings{})),
      analytics(std::make_shared<loc::LocalAnalytics>(std::move(analyticsFile))),
      socialManager(std::make_unique<local::LocalSocialManager>(*socialLogin)),
      pushManager(std::make_unique<local::LocalPushManager>(*push)),
      notificationsManager(std::make_unique<local::LocalNotificationsManager>(*notifications)),
      gameServicesInfo(std::make_unique<local::GameServicesInfo>(*gameService)) {
  const auto settings = loc::LocalServiceSettings::FromBuild();
  for (const auto& name : {services::IAdsManager::AD_NETWORK_VUNGLE, services::IAdsManager::AD_NETWORK_APPLOVIN})
    adNetworks[name] = std::make_shared<loc::LocalAdNetwork>(name, settings.AdNetwork(name), overlay);
  // A phone's rating prompt counts the launches of the app by itself.
  if (ratePrompt->IsSupported()) ratePrompt->OnLaunch();
  Install();
  renderHook = app.AddFrameHook(platform::runtime::FramePhase::Render, [this](double) { DrawOverTheStoppedGame(); });
}

void LocalStandIns::DrawOverTheStoppedGame() {
  auto* painter = host.GetPainter();
  if (host.Rendering() || painter == nullptr || overlay->Root()->NumChildren() == 0) return;
  const auto& screen = app.Screen();
  const auto stage = host.GetStage();
  painter->BeginFrame(host.ViewPort(), screen.width, screen.height, stage->StageWidth(), stage->StageHeight(),
                      0x000000);
  painter->RenderObject(*overlay->Root());
  painter->EndFrame();
}

LocalStandIns::~LocalStandIns() {
  if (platform::runtime::Application::getInstance() == &app) app.RemoveFrameHook(renderHook);
  auto& profileServices = userprofile::ProfileServices::Current();
  if (profileServices.Social == socialManager.get()) profileServices.Social = nullptr;
  if (profileServices.GameServices == gameServicesInfo.get()) profileServices.GameServices = nullptr;
  auto& managerServices = userprofile::ProfileManagerServices::Current();
  if (managerServices.Push == pushManager.get()) managerServices.Push = nullptr;
  if (managerServices.LocalNotifications == notificationsManager.get()) managerServices.LocalNotifications = nullptr;
  vodurozarorezi::analytics::Analytics::SetService(nullptr);
}

void LocalStandIns::Install() {
  auto& profileServices = userprofile::ProfileServices::Current();
  profileServices.Social = socialManager.get();
  profileServices.GameServices = gameServicesInfo.get();
  auto& managerServices = userprofile::ProfileManagerServices::Current();
  managerServices.Push = pushManager.get();
  managerServices.LocalNotifications = notificationsManager.get();
  managerServices.IsMobile = [] { return utils::MobileVersion::MobileDevice(); };
  managerServices.IsAndroid = [] { return utils::MobileVersion::Android(); };
  managerServices.IsIOS = [] { return utils::MobileVersion::IphoneIOS(); };
  managerServices.IsNetworkReachable = [] {
    const auto* reachability = platform::net::Reachability::getInstance();
    return !reachability || reachability->Online();
  };
  managerServices.Text = [](const std::string& key) { return resources::Resources::GetValue(key).value_or(key); };
  managerServices.Delay = [](double seconds, std::function<void()> call) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) {
      juggler->DelayCall(std::move(call), seconds);
    } else {
      call();
    }
  };
  vodurozarorezi::analytics::Analytics::SetService(analytics);
}

void LocalStandIns::Fill(services::AppServices& s) {
  std::map<std::string, std::shared_ptr<platform::services::IAdNetwork>> networks(adNetworks.begin(), adNetworks.end());
  s.Ads = std::make_shared<local::LocalAdsManager>(std::move(networks));
  s.RateApp = std::make_shared<local::LocalRateApp>(*ratePrompt);
  s.GameServices = std::make_shared<GameServicesSignIn>(
      std::shared_ptr<platform::services::IGameService>(std::shared_ptr<void>(), gameService.get()));
  s.Social = std::make_shared<local::LocalFacebookLaunch>(*socialLogin, *socialManager);
  s.LocalNotifications =
      std::shared_ptr<platform::services::ILocalNotifications>(std::shared_ptr<void>(), notifications.get());
}

loc::LocalAdNetwork* LocalStandIns::AdNetwork(const std::string& name) const {
  auto found = adNetworks.find(name);
  return found == adNetworks.end() ? nullptr : found->second.get();
}

}  // namespace vodurozarorezi::hedgewick::app
