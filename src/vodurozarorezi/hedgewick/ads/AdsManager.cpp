/*
 * Runs ad requests over the registered bridges, with one static State behind the calls. A show
 * takes a number, arms a limit timer and walks its list: TryShow puts listeners on one bridge and
 * asks it to show, a failure steps to the next, and a finish or the limit ends it. The callbacks
 * carry the show's number and do nothing once another show, or none, is current. The cache chain
 * walks its own list in the same way and is abandoned when a show begins. The Init calls must come
 * first, since requests find only registered bridges.
 */
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"

#include <algorithm>

#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/ads/AdMobAndroidBridge.h"
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"
#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"
#include "vodurozarorezi/hedgewick/ads/AppLovinBridge.h"
#include "vodurozarorezi/hedgewick/ads/VungleBridge.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::ads {

using platform::core::Event;
using platform::core::Timer;
using utils::MobileVersion;

namespace {

// What the facade holds between calls. The cache chain and the show keep their own lists, so a
// pre-load asked for during a show cannot move the show along.
struct State {
  std::vector<std::shared_ptr<AdBase>> all;
  std::vector<std::shared_ptr<AdBase>> defaults;
  std::vector<std::shared_ptr<AdBase>> cacheNetworks;
  std::vector<std::string> cacheTypes;
  std::size_t cacheIndex = 0;
  std::vector<std::shared_ptr<AdBase>> showNetworks;
  std::vector<std::string> showTypes;
  std::size_t showIndex = 0;
  std::string placement;
  std::uint64_t lastShow = 0;
  // Zero when no show is under way; numbers start at 1, so 0 never names a show.
  std::uint64_t currentShow = 0;
  // Keeps "ad_started" from going out twice, and marks the point after which a show can no longer
  // be cancelled.
  bool startedSent = false;
  std::shared_ptr<Timer> limit;
  // Timers of "ad_finish" events still to be sent. There can be several, because a new show may
  // begin during the delay of the last one; they are held here so that Reset can stop them.
  std::vector<std::shared_ptr<Timer>> finishes;
  std::function<void(bool)> touch;
};

State& S() {
  static State state;
  return state;
}

// The owner of every listener the facade puts on a bridge.
const char LISTENER_TAG = 0;
// Both chains listen for "ad_failtoload" under the same owner tag; separate keys let OnCacheFailed
// remove its own listener and leave the show's in place.
const std::string CACHE_KEY = "cache";
const std::string SHOW_KEY = "show";

void Touch(bool enabled) {
  if (S().touch) S().touch(enabled);
}

void RemoveFacadeListeners() {
  for (const auto& bridge : S().all) bridge->RemoveEventListenersOf(&LISTENER_TAG);
}

void StopLimit() {
  if (S().limit) S().limit->Stop();
  S().limit = nullptr;
}

void Send(const std::string& type, std::any params, std::uint64_t show, bool watched = false) {
  AdsEvent event(type, std::move(params));
  event.showId = show;
  event.watchedToEnd = watched;
  AdsManager::dispatchEvent(event);
}

// Runs the call once after the delay. The caller keeps the returned timer, as it is the only
// handle for stopping the call early.
std::shared_ptr<Timer> After(double ms, std::function<void()> call) {
  auto timer = std::make_shared<Timer>(ms, 1);
  timer->AddEventListener(platform::core::TimerEvent::TIMER, [call = std::move(call)](Event&) { call(); });
  timer->Start();
  return timer;
}

VungleBridge* Vungle() {
  for (const auto& bridge : S().all)
    if (auto* vungle = dynamic_cast<VungleBridge*>(bridge.get())) return vungle;
  return nullptr;
}

// The banner bridge of this platform: the Android one on Android, the other on other phones.
AdMobBridge* BannerBridge() {
  // The match is exact both ways: an Android bridge is passed over on another phone, and any other
  // banner bridge is passed over on Android.
  for (const auto& bridge : S().all) {
    auto* adMob = dynamic_cast<AdMobBridge*>(bridge.get());
    if (adMob == nullptr) continue;
    const bool android = dynamic_cast<AdMobAndroidBridge*>(adMob) != nullptr;
    if (android == MobileVersion::Android()) return adMob;
  }
  return nullptr;
}

}  // namespace

// --- set-up ---

void AdsManager::Register(const std::shared_ptr<AdBase>& bridge) {
  S().all.push_back(bridge);
  // A bridge registered after the default order was replaced still joins it, at the end.
  S().defaults.push_back(bridge);
}

void AdsManager::InitVungle(const std::string& appId, const std::vector<std::string>& placementIds) {
  Register(std::make_shared<VungleBridge>(AdNetworkExtensions::Current().vungle, appId, placementIds));
}

void AdsManager::InitAppLovin(const std::string& sdkKey) {
  Register(std::make_shared<AppLovinBridge>(AdNetworkExtensions::Current().appLovin, sdkKey));
}

void AdsManager::InitAdMob(const std::string& appId, const std::string& bannerId, const std::string& interstitialId) {
  if (!MobileVersion::Android()) return;
  const auto& extensions = AdNetworkExtensions::Current();
  Register(
      std::make_shared<AdMobAndroidBridge>(extensions.adMob, extensions.adMobBanner, appId, bannerId, interstitialId));
}

std::vector<std::shared_ptr<AdBase>> AdsManager::CreateAdNetworkList(const std::vector<std::string>& order,
                                                                     bool updateDefaultList) {
  // The result follows the order of the names, not of registration: with Vungle registered before
  // AppLovin, {"ad_applovin", "ad_iad", "ad_vungle"} gives AppLovin, then Vungle. A name given
  // twice puts its bridge in the list twice.
  std::vector<std::shared_ptr<AdBase>> list;
  for (const auto& name : order) {
    auto found = std::find_if(S().all.begin(), S().all.end(), [&](const auto& b) { return b->AdName() == name; });
    if (found != S().all.end()) list.push_back(*found);
  }
  // An empty result is stored too; shows without a list of their own then find no network and end
  // at the limit.
  if (updateDefaultList) S().defaults = list;
  return list;
}

// --- pre-loads ---

void AdsManager::LoadInGameBrambletonVungleAds() {
  if (auto* vungle = Vungle(); vungle && MobileVersion::MobileDevice()) vungle->CacheInGameBrambletonVungleAds();
}

void AdsManager::LoadFreeCoinVungleAds() {
  if (auto* vungle = Vungle(); vungle && MobileVersion::MobileDevice()) vungle->CacheVungleAds();
}

void AdsManager::LoadFreeCoinBrambletonVungleAds() {
  if (auto* vungle = Vungle(); vungle && MobileVersion::MobileDevice()) vungle->CacheBrambletonVungleAds();
}

// --- cache and show ---

std::string AdsManager::MatchedType(const AdBase& bridge, const std::vector<std::string>& types) {
  const auto& supported = bridge.AdTypeSupported();
  // The caller's order decides, not the bridge's: {"video", "interstitial"} gives "video" on
  // AppLovin, although that bridge lists "interstitial" first.
  for (const auto& type : types)
    if (std::find(supported.begin(), supported.end(), type) != supported.end()) return type;
  return "";
}

void AdsManager::CacheInterstitialAd(const Names& networkList, const Names& adType, bool innerCall) {
  auto& s = S();
  // Only an outside call sets up the lists and starts at index 0; an inner call from OnCacheFailed
  // goes on from the index it has just advanced.
  if (!innerCall) {
    s.cacheNetworks = networkList ? CreateAdNetworkList(*networkList) : s.defaults;
    s.cacheTypes = adType ? *adType : std::vector<std::string>{AdType::INTERSTITIAL};
    s.cacheIndex = 0;
  }
  for (; s.cacheIndex < s.cacheNetworks.size(); ++s.cacheIndex) {
    auto bridge = s.cacheNetworks[s.cacheIndex];
    const std::string type = MatchedType(*bridge, s.cacheTypes);
    if (!bridge->IsCachePossible() || type.empty()) continue;
    AdBase* raw = bridge.get();
    // Added before the load is asked for, because a bridge may report its failure inside that
    // call.
    bridge->AddEventListener(
        AdsEvent::AD_FAILTOLOAD, [raw](Event&) { OnCacheFailed(raw); }, 0, &LISTENER_TAG, CACHE_KEY);
    bridge->CacheNextInterstitial(type, {});
    return;
  }
}

void AdsManager::OnCacheFailed(AdBase* bridge) {
  auto& s = S();
  // Removed before moving on, so that a later failure of this bridge cannot advance the chain a
  // second time.
  bridge->RemoveEventListener(AdsEvent::AD_FAILTOLOAD, &LISTENER_TAG, CACHE_KEY);
  ++s.cacheIndex;
  if (s.cacheIndex >= s.cacheNetworks.size()) return;
  CacheInterstitialAd(std::nullopt, std::nullopt, true);
}

std::uint64_t AdsManager::ShowInterstitialAd(const Names& networkList, const Names& adType, const std::string& pubId) {
  auto& s = S();
  Touch(false);
  s.showNetworks = networkList ? CreateAdNetworkList(*networkList) : s.defaults;
  s.showTypes = adType ? *adType : std::vector<std::string>{AdType::INTERSTITIAL};
  s.placement = pubId;
  // A limit still armed by an earlier show must not end this one, nor its late ad start.
  DropWaitingShow();
  const std::uint64_t show = s.currentShow = ++s.lastShow;
  s.startedSent = false;
  // Armed before TryShow, since an ad may start during that call and OnShowStarted must find the
  // limit to stop it. Armed afterwards, it would cut off a running show after 5000 ms.
  s.limit = After(SHOW_LIMIT_MS, [show] { OnShowLimit(show); });
  // This also abandons a cache chain still running.
  RemoveFacadeListeners();
  s.showIndex = 0;
  TryShow();
  return show;
}

// Holds as long as no other show is requested in between, because ShowInterstitialAd alone
// advances the count.
std::uint64_t AdsManager::NextShowId() { return S().lastShow + 1; }

// Takes back a show that has not started, sending no event for it; a started one keeps its number
// and listeners. Touch is left as it is: ShowInterstitialAd wants it off for the next show, while
// CancelShow turns it on itself.
void AdsManager::DropWaitingShow() {
  auto& s = S();
  StopLimit();
  if (s.currentShow == 0 || s.startedSent) return;
  for (const auto& bridge : s.all) bridge->CancelWaitingShow();
  RemoveFacadeListeners();
  s.currentShow = 0;
}

void AdsManager::CancelShow(std::uint64_t show) {
  // The test for 0 is needed because currentShow is also 0 between shows. An old number, or a show
  // whose ad has started, is ignored.
  if (show == 0 || show != S().currentShow || S().startedSent) return;
  DropWaitingShow();
  Touch(true);
}

void AdsManager::TryShow() {
  auto& s = S();
  for (; s.showIndex < s.showNetworks.size(); ++s.showIndex) {
    auto bridge = s.showNetworks[s.showIndex];
    const std::string type = MatchedType(*bridge, s.showTypes);
    // A bridge that can cache, has nothing ready and has its cache try set is passed over this
    // time; clearing the mark below stops it from being the reason again. A bridge that cannot
    // cache is never passed over for this.
    const bool loading = !bridge->IsInterstitialReady() && bridge->IsCachePossible() && bridge->CacheTry();
    if (type.empty() || loading) {
      bridge->SetCacheTry(false);
      continue;
    }
    // Copied for the listeners: by the time an event arrives, currentShow may belong to another
    // show.
    const std::uint64_t show = s.currentShow;
    bridge->AddEventListener(
        AdsEvent::AD_STARTED, [show](Event&) { OnShowStarted(show); }, 0, &LISTENER_TAG, SHOW_KEY);
    bridge->AddEventListener(
        AdsEvent::AD_FAILTOLOAD, [show](Event&) { OnShowFailed(show); }, 0, &LISTENER_TAG, SHOW_KEY);
    bridge->AddEventListener(
        AdsEvent::AD_FINISH, [show](Event& e) { OnShowFinished(show, e); }, 0, &LISTENER_TAG, SHOW_KEY);
    // The bridge may fail inside this call, as Vungle does without an ad. OnShowFailed then
    // advances showIndex and runs a nested TryShow, so this loop must return at once and not
    // advance again.
    bridge->ShowInterstitialPub(type, s.placement);
    return;
  }
  platform::core::Trace("ads: no network can show an ad now; the limit ends the show");
}

void AdsManager::OnShowFailed(std::uint64_t show) {
  auto& s = S();
  if (show != s.currentShow) return;
  // Takes the listeners off the failed bridge, so that nothing it reports later reaches this show
  // while the next network is tried.
  RemoveFacadeListeners();
  ++s.showIndex;
  TryShow();
}

void AdsManager::OnShowStarted(std::uint64_t show) {
  auto& s = S();
  if (show != s.currentShow) return;
  // From here the ad may run longer than the limit; only its finish ends the show.
  StopLimit();
  Touch(true);
  if (s.startedSent) return;
  // Set before sending, so that a listener calling CancelShow from "ad_started" finds the show
  // already started and changes nothing.
  s.startedSent = true;
  Send(AdsEvent::AD_STARTED, {}, show);
}

void AdsManager::OnShowFinished(std::uint64_t show, const Event& event) {
  auto& s = S();
  if (show != s.currentShow) return;
  Touch(true);
  RemoveFacadeListeners();
  s.showIndex = 0;
  s.currentShow = 0;
  // A finish before the start (an early one) also ends the limit, and the caller still gets
  // its "ad_started" first: nothing is left to start the ad later, or to leave the game muted.
  StopLimit();
  if (!s.startedSent) {
    s.startedSent = true;
    Send(AdsEvent::AD_STARTED, {}, show);
  }
  const auto* ads = dynamic_cast<const AdsEvent*>(&event);
  const bool watched = ads != nullptr && ads->watchedToEnd;
  // The number is already cleared, so CancelShow cannot hold back this event during its 250 ms,
  // and a new show does not disturb it. It keeps its own number and watched flag.
  auto timer = std::make_shared<Timer>(FINISH_DELAY_MS, 1);
  Timer* raw = timer.get();
  timer->AddEventListener(platform::core::TimerEvent::TIMER, [show, watched, raw](Event&) {
    std::erase_if(S().finishes, [raw](const auto& t) { return t.get() == raw; });
    Send(AdsEvent::AD_FINISH, {}, show, watched);
  });
  timer->Start();
  s.finishes.push_back(std::move(timer));
}

void AdsManager::OnShowLimit(std::uint64_t show) {
  auto& s = S();
  if (show != s.currentShow) return;
  s.limit = nullptr;
  s.currentShow = 0;
  if (!s.startedSent) {
    s.startedSent = true;
    Send(AdsEvent::AD_STARTED, {}, show);
  }
  Touch(true);
  // This show's number is no longer current, so an "ad_finish" that a bridge raises here is
  // dropped by OnShowFinished and the caller gets just the one sent below.
  for (const auto& bridge : s.all) bridge->OnAdFinished(false);
  RemoveFacadeListeners();
  s.showIndex = 0;
  // Sent last: a listener may ask for the next show at once, and the clearing above would
  // otherwise remove that show's listeners.
  Send(AdsEvent::AD_FINISH, false, show);
}

// --- banners ---

std::optional<platform::display::Rectangle> AdsManager::GetBannerSize() {
  if (!MobileVersion::MobileDevice()) return platform::display::Rectangle{0, 0, 320, 50};
  auto* bridge = BannerBridge();
  if (bridge == nullptr) return std::nullopt;
  return bridge->GetBannerSize();
}

void AdsManager::CreateBanner(const std::string& pubId, const std::string& horizontalAlignment,
                              const std::string& verticalAlignment, platform::display::Point offset, bool oneOnTwo) {
  if (!MobileVersion::MobileDevice()) return;
  if (auto* bridge = BannerBridge())
    bridge->CreateBanner(pubId, horizontalAlignment, verticalAlignment, offset, oneOnTwo);
}

void AdsManager::SetBannerVisibility(bool visible) {
  if (!MobileVersion::MobileDevice()) return;
  if (auto* bridge = BannerBridge()) bridge->SetBannerVisibility(visible);
}

void AdsManager::RemoveBanner() {
  if (!MobileVersion::MobileDevice()) return;
  if (auto* bridge = BannerBridge()) bridge->RemoveBanner();
}

// --- state ---

const std::vector<std::shared_ptr<AdBase>>& AdsManager::AllNetworks() { return S().all; }
const std::vector<std::shared_ptr<AdBase>>& AdsManager::DefaultNetworks() { return S().defaults; }

void AdsManager::SetTouchSwitch(std::function<void(bool)> touchSwitch) { S().touch = std::move(touchSwitch); }

void AdsManager::Reset() {
  // Timers and listeners go first, while the state that names them still exists; replacing it
  // drops the bridges and the touch switch, and show numbers begin again at 1.
  StopLimit();
  for (const auto& timer : S().finishes) timer->Stop();
  RemoveFacadeListeners();
  S() = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::ads
