/*
 * Tracks the loading and showing of one interstitial and sends the outcome to listeners. A show
 * request uses a ready ad of the right type at once; otherwise it sets startInterstitialOnLoad,
 * and OnAdLoaded starts the ad when the load arrives.
 */
#include "vodurozarorezi/hedgewick/ads/AdBase.h"

#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"

namespace vodurozarorezi::hedgewick::ads {

void AdBase::CacheNextInterstitial(const std::string& type, const std::string&) {
  adTypeCached = type;
  // Set even before the network has started, while the loading flag is not.
  cacheTry = true;
  if (isInit) isLoadingInterstitial = true;
}

void AdBase::ShowInterstitialPub(const std::string& type, const std::string& placement) {
  placementId = placement;
  adTypeToUse = type;
  if (!isInit) {
    AdsEvent failed(AdsEvent::AD_FAILTOLOAD);
    DispatchEvent(failed);
    return;
  }
  // A ready ad of another type is not used; the request then waits for a load.
  if (isInterstitialReady && adTypeCached == type) {
    OnAdReceived();
    return;
  }
  startInterstitialOnLoad = true;
  // The load that follows starts the ad.
  if (!isLoadingInterstitial) CacheNextInterstitial(type, placement);
}

void AdBase::OnAdLoaded() {
  isLoadingInterstitial = false;
  cacheTry = false;
  isInterstitialReady = true;
  if (startInterstitialOnLoad) OnAdReceived();
}

void AdBase::OnAdReceived() {
  // State is reset before the event goes out, so a listener already sees the bridge without a
  // ready or waiting ad.
  startInterstitialOnLoad = false;
  isInterstitialReady = false;
  isLoadingInterstitial = false;
  cacheTry = false;
  watchedToEnd = false;
  AdsEvent started(AdsEvent::AD_STARTED);
  DispatchEvent(started);
}

void AdBase::OnAdFinished(bool dispatch) {
  startInterstitialOnLoad = false;
  isInterstitialReady = false;
  isLoadingInterstitial = false;
  cacheTry = false;
  // Copied before the reset, so the event reports this ad and the next one begins unwatched.
  const bool watched = watchedToEnd;
  watchedToEnd = false;
  if (!dispatch) return;
  AdsEvent finished(AdsEvent::AD_FINISH);
  finished.watchedToEnd = watched;
  DispatchEvent(finished);
}

void AdBase::OnAdFailedToLoad() {
  // False keeps "ad_finish" back, so listeners receive the failure alone.
  OnAdFinished(false);
  AdsEvent failed(AdsEvent::AD_FAILTOLOAD);
  DispatchEvent(failed);
}

}  // namespace vodurozarorezi::hedgewick::ads
