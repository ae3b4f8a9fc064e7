/*
 * Connects an ad network and a banner service to the state machine of AdBase. The constructor
 * starts the network, maps its notifications to the base's steps and schedules the first load;
 * each closed ad schedules the next one. Loads go out through CacheNextInterstitial and display
 * through OnAdReceived. The banner part works separately, with its own timer, and does not depend
 * on the network having started.
 */
#include "vodurozarorezi/hedgewick/ads/AdMobBridge.h"

#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"

namespace vodurozarorezi::hedgewick::ads {

using platform::core::Event;
using platform::services::AdNetworkEvent;

AdMobBridge::AdMobBridge(std::shared_ptr<platform::services::IAdNetwork> n,
                         std::shared_ptr<platform::services::IBannerAds> b, const std::string& appId,
                         const std::string& bannerUnit, const std::string& interstitialUnit)
    : AdMobBridge(std::move(n), std::move(b), appId, bannerUnit, interstitialUnit, FIRST_LOAD_MS, false, true) {}

AdMobBridge::AdMobBridge(std::shared_ptr<platform::services::IAdNetwork> n,
                         std::shared_ptr<platform::services::IBannerAds> b, const std::string& appId,
                         const std::string& bannerUnit, const std::string& interstitialUnit, double firstLoadMs,
                         bool cachePossible, bool endWhenLeavingApp)
    : network(std::move(n)), banner(std::move(b)), bannerId(bannerUnit), interstitialId(interstitialUnit) {
  adTypeSupported = {AdType::INTERSTITIAL};
  isCachePossible = cachePossible;
  // If this fails, isInit stays false and no listener or timer is set up, so a later show request
  // is answered with "ad_failtoload".
  if (!network || !network->Start(appId, {})) {
    platform::core::Trace("ads: the banner network did not start");
    return;
  }
  isInit = true;
  network->AddEventListener(
      AdNetworkEvent::LOADED, [this](Event&) { OnAdLoaded(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::LOAD_FAILED, [this](Event&) { OnAdFailedToLoad(); }, 0, this);
  // Completion only sets the mark; the "ad_finish" event sent when the ad closes carries it.
  network->AddEventListener(
      AdNetworkEvent::FINISHED, [this](Event&) { MarkWatchedToEnd(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::HIDDEN,
      [this](Event&) {
        // The ad is ended first, which clears the flags that would make the delayed load skip
        // itself.
        OnAdFinished(true);
        LoadAfter(RELOAD_AFTER_CLOSE_MS);
      },
      0, this);
  if (endWhenLeavingApp) {
    network->AddEventListener(
        AdNetworkEvent::LEFT_APPLICATION, [this](Event&) { OnAdFinished(true); }, 0, this);
  }
  LoadAfter(firstLoadMs);
}

AdMobBridge::~AdMobBridge() {
  // Ends the guarded timer callbacks, which capture this. The network is shared and may outlive
  // the bridge, so its listeners are removed too.
  life.End();
  if (loadTimer) loadTimer->Stop();
  if (bannerTimer) bannerTimer->Stop();
  if (network) network->RemoveEventListenersOf(this);
}

void AdMobBridge::LoadAfter(double ms) {
  // Stopping the previous timer leaves at most one scheduled load.
  if (loadTimer) loadTimer->Stop();
  loadTimer = std::make_shared<platform::core::Timer>(ms, 1);
  loadTimer->AddEventListener(platform::core::TimerEvent::TIMER, life.Guard([this](Event&) {
    // A show request may have started a load during the delay, or an ad may already be ready; then
    // no second load is requested.
    if (!isLoadingInterstitial && !isInterstitialReady) CacheNextInterstitial(AdType::INTERSTITIAL, {});
  }));
  loadTimer->Start();
}

void AdMobBridge::CacheNextInterstitial(const std::string& type, const std::string& placement) {
  // The base step runs before the request, so a notification arriving during Load is not
  // overwritten by the loading mark.
  AdBase::CacheNextInterstitial(type, placement);
  if (isInit) network->Load(interstitialId);
}

void AdMobBridge::OnAdReceived() {
  // The base clears the watched mark and sends "ad_started" before the network plays, so a
  // completion notice during Play counts for this ad.
  AdBase::OnAdReceived();
  network->Play(interstitialId);
}

void AdMobBridge::CreateBanner(const std::string& pubId, const std::string& horizontalAlignment,
                               const std::string& verticalAlignment, platform::display::Point offset, bool oneOnTwo) {
  if (!banner) return;
  // An empty pubId selects the banner unit given at construction.
  banner->CreateBanner(pubId.empty() ? bannerId : pubId, horizontalAlignment, verticalAlignment, offset);
  bannerShown = true;
  // Ends any alternation left from an earlier banner; without oneOnTwo the new one gets no timer.
  if (bannerTimer) bannerTimer->Stop();
  bannerTimer = nullptr;
  if (oneOnTwo) ToggleBannerAfter(BANNER_SHOWN_MS);
}

void AdMobBridge::ToggleBannerAfter(double ms) {
  // A one-shot timer that its callback sets up again, because the shown and hidden periods differ.
  bannerTimer = std::make_shared<platform::core::Timer>(ms, 1);
  bannerTimer->AddEventListener(platform::core::TimerEvent::TIMER, life.Guard([this](Event&) {
    bannerShown = !bannerShown;
    banner->SetBannerVisible(bannerShown);
    // The period follows the new state: after hiding, the next change comes in 60000 ms; after
    // showing, in 120000 ms.
    ToggleBannerAfter(bannerShown ? BANNER_SHOWN_MS : BANNER_HIDDEN_MS);
  }));
  bannerTimer->Start();
}

void AdMobBridge::SetBannerVisibility(bool visible) {
  // Leaves bannerShown and the timer alone, so a running alternation still applies its own state
  // at its next tick.
  if (banner) banner->SetBannerVisible(visible);
}

void AdMobBridge::RemoveBanner() {
  // Stopped before the banner is removed, so no later tick changes its visibility.
  if (bannerTimer) bannerTimer->Stop();
  bannerTimer = nullptr;
  if (banner) banner->RemoveBanner();
}

platform::display::Rectangle AdMobBridge::GetBannerSize() const {
  // Without a banner service the result is a default rectangle.
  return banner ? banner->BannerRect() : platform::display::Rectangle{};
}

}  // namespace vodurozarorezi::hedgewick::ads
