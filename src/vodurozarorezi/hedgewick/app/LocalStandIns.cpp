/*
 * Builds the local service objects on one shared overlay, hands them to the game's static service
 * managers, and takes them back on destruction. The constructor makes the objects, then Install
 * puts them into the managers and into the profile's service tables. Fill is a separate step that
 * gives the root its own set of links. Many of the pointers handed out do not own their target, so
 * the destructor has to clear them before the members go. A render hook draws the overlay when the
 * host itself is not rendering.
 */
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"

#include <fstream>
#include <sstream>

#include "platform/codec/XmlDocument.h"
#include "platform/net/Reachability.h"
#include "platform/services/local/LocalServiceSettings.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsLoader.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"
#include "vodurozarorezi/hedgewick/app/local/AdsLink.h"
#include "vodurozarorezi/hedgewick/app/local/FacebookLaunchLink.h"
#include "vodurozarorezi/hedgewick/app/local/GameServicesLink.h"
#include "vodurozarorezi/hedgewick/app/local/RateAppLink.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/social/LocalNotificationsManager.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationManager.h"
#include "vodurozarorezi/hedgewick/social/RateAppManager.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/utils/MobileVersion.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::hedgewick::app {

namespace loc = platform::services::local;

namespace {
// The extensions the game's services are given are owned by the stand-ins, which take them back
// before they go.
template <class T>
std::shared_ptr<T> Borrowed(T* extension) {
  // The aliasing constructor with an empty owner gives a pointer that can be used but never
  // deletes its target. It has no reference count either, so a weak_ptr taken from it is expired
  // at once.
  return std::shared_ptr<T>(std::shared_ptr<void>(), extension);
}
}  // namespace

// Reads the whole file into memory and parses it. A file that cannot be opened leaves the text
// empty, and whenever the parse fails the default settings are returned.
loc::LocalGameServiceSettings LocalStandIns::GameServiceSettings(const std::filesystem::path& gameServiceXml) {
  loc::LocalGameServiceSettings settings;
  std::ifstream in(gameServiceXml, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = platform::codec::XmlDocument::Parse(text.str());
  if (!parsed) return settings;
  for (const auto& entry : parsed.Value().Root().Child("achievements").Children("achievement")) {
    const std::string id = entry.Attribute("playId");
    // An achievement without a service id could not be addressed by the game service, so it is
    // left out.
    if (id.empty()) continue;
    settings.achievementIds.push_back(id);
    // The name falls back to the service id when the entry has no internal id. If an id occurs
    // twice, it is listed twice, but the later name replaces the earlier one.
    settings.achievementNames[id] = entry.Attribute("internalId", id);
  }
  return settings;
}

// Members are initialised in the order of their declaration in the class, not in the order of this
// list. The overlay and the store must stay declared before the services built on them, and the
// dialogs and links before the rate prompt, which is given references to both. The host needs its
// stage by now, since the overlay takes its size from it.
LocalStandIns::LocalStandIns(platform::runtime::Application& application, platform::app::StageHost& stageHost,
                             std::filesystem::path analyticsFile, loc::LocalGameServiceSettings gameServiceSettings)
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
      gameService(std::make_unique<loc::LocalGameService>(store, overlay, std::move(gameServiceSettings))),
      analytics(std::make_shared<loc::LocalAnalytics>(std::move(analyticsFile))),
      banner(std::make_shared<loc::LocalBannerAds>(overlay)),
      socialLink(std::make_unique<local::SocialManagerLink>()),
      pushLink(std::make_unique<local::PushManagerLink>()),
      notificationsLink(std::make_unique<local::LocalNotificationsLink>()),
      gameServicesInfo(std::make_unique<local::GameServicesInfo>()) {
  const auto settings = loc::LocalServiceSettings::FromBuild();
  for (const auto& name :
       {ads::AdsManager::AD_NETWORK_VUNGLE, ads::AdsManager::AD_NETWORK_APPLOVIN, ads::AdsManager::AD_NETWORK_ADMOB})
    adNetworks[name] = std::make_shared<loc::LocalAdNetwork>(name, settings.AdNetwork(name), overlay);
  // A phone's rating prompt counts the launches of the app by itself.
  if (ratePrompt->IsSupported()) ratePrompt->OnLaunch();
  // Comes after the loop that fills adNetworks: Install looks the networks up with operator[],
  // which would add and hand out null entries for names not yet there.
  Install();
  renderHook = app.AddFrameHook(platform::runtime::FramePhase::Render, [this](double) { DrawOverTheStoppedGame(); });
}

// Draws a whole frame that holds nothing but the overlay, using the stage's size so that the
// overlay keeps the same coordinates as above the running game.
void LocalStandIns::DrawOverTheStoppedGame() {
  auto* painter = host.GetPainter();
  // While the host renders, it draws the frame itself, and a second BeginFrame here would start
  // over on top of it. With no children in the overlay there is nothing to show.
  if (host.Rendering() || painter == nullptr || overlay->Root()->NumChildren() == 0) return;
  const auto& screen = app.Screen();
  const auto stage = host.GetStage();
  painter->BeginFrame(host.ViewPort(), screen.width, screen.height, stage->StageWidth(), stage->StageHeight(),
                      0x000000);
  painter->RenderObject(*overlay->Root());
  painter->EndFrame();
}

LocalStandIns::~LocalStandIns() {
  // The comparison uses the address alone, so app is not called once it has stopped being the
  // current application.
  if (platform::runtime::Application::getInstance() == &app) app.RemoveFrameHook(renderHook);
  auto& profileServices = userprofile::ProfileServices::Current();
  // Each slot is cleared only if it still holds this object's link, so a replacement put there by
  // someone else survives.
  if (profileServices.Social == socialLink.get()) profileServices.Social = nullptr;
  if (profileServices.GameServices == gameServicesInfo.get()) profileServices.GameServices = nullptr;
  auto& managerServices = userprofile::ProfileManagerServices::Current();
  if (managerServices.Push == pushLink.get()) managerServices.Push = nullptr;
  if (managerServices.LocalNotifications == notificationsLink.get()) managerServices.LocalNotifications = nullptr;
  vodurozarorezi::analytics::Analytics::SetService(nullptr);
  Uninstall();
}

// Returns the managers to their empty state. The extensions lent through Borrowed do not keep
// their targets alive, so this must run while the members still exist.
void LocalStandIns::Uninstall() {
  achievements::AchievementsManager::Clear();
  gameservices::GameServiceConfigHandler::Reset();
  gameservices::GameServicesManager::Reset();
  ads::AdsManager::Reset();
  ads::AdNetworkExtensions::Current() = {};
  social::SocialManager::Reset();
  social::PushNotificationManager::Reset();
  social::LocalNotificationsManager::SetExtension(nullptr);
  social::RateAppManager::Reset();
}

void LocalStandIns::Install() {
  // The game's services are in their empty state (the stand-ins before these took them back).
  auto& extensions = ads::AdNetworkExtensions::Current();
  extensions.vungle = adNetworks[ads::AdsManager::AD_NETWORK_VUNGLE];
  extensions.appLovin = adNetworks[ads::AdsManager::AD_NETWORK_APPLOVIN];
  extensions.adMob = adNetworks[ads::AdsManager::AD_NETWORK_ADMOB];
  extensions.adMobBanner = banner;
  // The switch is kept by the ads manager, so it holds the stage weakly: it does not prolong the
  // stage's life, and does nothing once the stage is gone.
  std::weak_ptr<platform::display::Stage> stage = host.GetStage();
  ads::AdsManager::SetTouchSwitch([stage](bool enabled) {
    if (auto s = stage.lock()) s->touchable = enabled;
  });
  gameservices::GameServicesManager::SetExtensions(Borrowed(gameService.get()), Borrowed(dialogs.get()));
  social::SocialManager::SetExtension(Borrowed(socialLogin.get()));
  social::PushNotificationManager::SetExtension(Borrowed(push.get()));
  social::LocalNotificationsManager::SetExtension(Borrowed(notifications.get()));
  social::RateAppManager::SetExtension(Borrowed(ratePrompt.get()));
  auto& profileServices = userprofile::ProfileServices::Current();
  profileServices.Social = socialLink.get();
  profileServices.GameServices = gameServicesInfo.get();
  auto& managerServices = userprofile::ProfileManagerServices::Current();
  managerServices.Push = pushLink.get();
  managerServices.LocalNotifications = notificationsLink.get();
  // The functions set from here on capture nothing of this object, so they can stay in the
  // manager's services after it is destroyed.
  managerServices.IsMobile = [] { return utils::MobileVersion::MobileDevice(); };
  managerServices.IsAndroid = [] { return utils::MobileVersion::Android(); };
  managerServices.IsIOS = [] { return utils::MobileVersion::IphoneIOS(); };
  managerServices.IsNetworkReachable = [] {
    const auto* reachability = platform::net::Reachability::getInstance();
    // With no reachability object the network counts as reachable, so online work is tried rather
    // than blocked.
    return !reachability || reachability->Online();
  };
  // A key without a text is returned as it is, so the caller still has something to show.
  managerServices.Text = [](const std::string& key) { return resources::Resources::GetValue(key).value_or(key); };
  managerServices.Delay = [](double seconds, std::function<void()> call) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) {
      juggler->DelayCall(std::move(call), seconds);
    } else {
      // Without a juggler there is nothing to time the delay, so the call runs at once, before
      // Delay returns. Callers must be ready for that.
      call();
    }
  };
  vodurozarorezi::analytics::Analytics::SetService(analytics);
}

void LocalStandIns::Fill(services::AppServices& s) {
  s.Ads = std::make_shared<local::AdsLink>();
  s.RateApp = std::make_shared<local::RateAppLink>();
  s.GameServices = std::make_shared<local::GameServicesLink>();
  s.LoadGameServiceConfig = [](const std::shared_ptr<const platform::codec::XmlDocument>& document) {
    gameservices::GameServiceConfigHandler::Init(document, "");
    achievements::AchievementsLoader::LoadAllAchievements();
  };
  s.Social = std::make_shared<local::FacebookLaunchLink>();
  // The root gets a pointer it does not own, to the same object that the notifications manager
  // uses.
  s.LocalNotifications = Borrowed<platform::services::ILocalNotifications>(notifications.get());
}

// Returns null for an unknown name; find leaves the map as it is, where operator[] would add an
// empty entry.
loc::LocalAdNetwork* LocalStandIns::AdNetwork(const std::string& name) const {
  auto found = adNetworks.find(name);
  return found == adNetworks.end() ? nullptr : found->second.get();
}

}  // namespace vodurozarorezi::hedgewick::app
