/*
 * Plays ads the network already holds. A successful start arms a one-second timer, after which
 * Configure sets the play options and subscribes to the network's notices. A show request goes to
 * CacheNextInterstitial, which plays at once or reports a failure; the start notice then leads to
 * OnAdReceived and the hidden notice to the finish. The pre-load calls only ask the network for
 * more ads.
 */
#include "vodurozarorezi/hedgewick/ads/VungleBridge.h"

#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::ads {

using platform::services::AdNetworkEvent;

namespace {
const std::string END_GAME_NAME = "HedgewickEndGame";
const std::string FREE_COINS_NAME = "HedgewickFreeCoins";
const std::string REWARD_DEALS_NAME = "HedgewickRewardDeals";
}  // namespace

std::string VungleBridge::PlacementIdOf(const std::string& name) {
  // Only the reward deals name changes its text: "HedgewickRewardDeals" becomes
  // "HedgewickRewards".
  if (name == END_GAME_NAME) return Brambleton_EndGameAndroidId;
  if (name == FREE_COINS_NAME) return Brambleton_FreeCoinsAndroidId;
  if (name == REWARD_DEALS_NAME) return Brambleton_RewardsAndroidId;
  return name;
}

bool VungleBridge::RunsOn(bool mobileDevice, bool ios, const std::string& iosVersion) {
  // On iOS "5.1" is refused and "6.0" accepted; an empty version is accepted too, and the test for
  // it must come before front(), which needs at least one character.
  return mobileDevice && !(ios && !iosVersion.empty() && iosVersion.front() == '5');
}

VungleBridge::VungleBridge(std::shared_ptr<platform::services::IAdNetwork> extension, const std::string& appId,
                           const std::vector<std::string>& placementIds)
    : network(std::move(extension)) {
  adTypeSupported = {AdType::VIDEO};
  isCachePossible = false;
  using utils::MobileVersion;
  if (!network || !RunsOn(MobileVersion::MobileDevice(), MobileVersion::IphoneIOS(), MobileVersion::IphoneIOSVersion()))
    return;
  if (!network->Start(appId, placementIds)) {
    platform::core::Trace("ads: the video network did not start");
    return;
  }
  isInit = true;
  configure = std::make_shared<platform::core::Timer>(CONFIGURE_DELAY_MS, 1);
  configure->AddEventListener(platform::core::TimerEvent::TIMER,
                              life.Guard([this](platform::core::Event&) { Configure(); }));
  configure->Start();
}

VungleBridge::~VungleBridge() {
  // The pending timer callback holds a bare pointer to this bridge, so its guard is ended and the
  // timer stopped before the members go.
  life.End();
  if (configure) configure->Stop();
  if (network) network->RemoveEventListenersOf(this);
}

// Runs only from the timer armed after a successful start, so network is not null here.
void VungleBridge::Configure() {
  platform::services::AdPlayConfig config;
  config.soundEnabled = true;
  config.backButtonImmediatelyEnabled = false;
  config.orientation = ORIENTATION;
  config.autoRotation = true;
  config.immersiveMode = true;
  network->SetPlayConfig(config);
  network->AddEventListener(
      AdNetworkEvent::STARTED, [this](platform::core::Event&) { OnAdReceived(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::FINISHED, [this](platform::core::Event&) { MarkWatchedToEnd(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::HIDDEN, [this](platform::core::Event&) { OnAdFinished(true); }, 0, this);
}

// The network plays at once or not at all: the bridge never counts as loading or ready.
void VungleBridge::CacheNextInterstitial(const std::string&, const std::string& placement) {
  const std::string id = PlacementIdOf(placement);
  // Outside a show nothing is played, and the request ends as a failed load.
  if (startInterstitialOnLoad && network && network->IsAdAvailable(id)) {
    network->Play(id);
    return;
  }
  OnAdFailedToLoad();
}

void VungleBridge::OnAdReceived() { AdBase::OnAdReceived(); }

void VungleBridge::CacheInGameBrambletonVungleAds() {
  // isInit is set only after the extension has started, so this test also covers a null network.
  if (!isInit) return;
  network->Load(Brambleton_EndGameAndroidId);
  network->Load(Brambleton_RewardsAndroidId);
}

void VungleBridge::CacheBrambletonVungleAds() {
  if (isInit) network->Load(Brambleton_FreeCoinsAndroidId);
}

void VungleBridge::CacheVungleAds() {
  if (isInit) network->Load(Brambleton_FreeCoinsExtraId);
}

}  // namespace vodurozarorezi::hedgewick::ads
