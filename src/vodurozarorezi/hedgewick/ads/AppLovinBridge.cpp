/*
 * Drives a network that loads an ad first and plays it afterwards. The constructor starts the
 * extension and turns its notices into calls on the base class, which keeps the loading and ready
 * state. CacheNextInterstitial decides whether a request needs a new load, and OnAdReceived plays
 * the ad of the type in use.
 */
#include "vodurozarorezi/hedgewick/ads/AppLovinBridge.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"

namespace vodurozarorezi::hedgewick::ads {

using platform::core::Event;
using platform::services::AdAnswer;
using platform::services::AdNetworkEvent;

AppLovinBridge::AppLovinBridge(std::shared_ptr<platform::services::IAdNetwork> extension, const std::string& sdkKey)
    : network(std::move(extension)) {
  adTypeSupported = {AdType::INTERSTITIAL, AdType::VIDEO};
  isCachePossible = true;
  // When this fails, isInit is not set and no listener is added, so CacheNextInterstitial asks for
  // no load.
  if (!network || !network->Start(sdkKey, {})) {
    platform::core::Trace("ads: the interstitial network did not start");
    return;
  }
  network->AddEventListener(
      AdNetworkEvent::LOADED, [this](Event&) { OnAdLoaded(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::LOAD_FAILED,
      [this](Event& e) {
        const auto* answer = e.Params<AdAnswer>();
        const int code = answer ? answer->errorCode : 0;
        platform::core::Trace(code == AdNetworkEvent::NO_FILL
                                  ? std::string("ads: the interstitial network has no ad to fill")
                                  : "ads: the interstitial network failed to load (" + std::to_string(code) + ")");
        OnAdFailedToLoad();
      },
      0, this);
  network->AddEventListener(
      AdNetworkEvent::FINISHED, [this](Event&) { MarkWatchedToEnd(); }, 0, this);
  network->AddEventListener(
      AdNetworkEvent::HIDDEN, [this](Event&) { OnAdFinished(true); }, 0, this);
  isInit = true;
}

AppLovinBridge::~AppLovinBridge() {
  // The listeners hold a bare pointer to this bridge, and the shared extension may outlive it.
  if (network) network->RemoveEventListenersOf(this);
}

const std::string& AppLovinBridge::NetworkKind(const std::string& type) {
  return type == AdType::VIDEO ? AdType::VIDEO : AdType::INTERSTITIAL;
}

void AppLovinBridge::CacheNextInterstitial(const std::string& type, const std::string& placement) {
  // A request of the cached type is not loaded again while it is loading or ready; a "video"
  // request during an "interstitial" load does start its own.
  const bool load = isInit && ((!isLoadingInterstitial && !isInterstitialReady) || type != adTypeCached);
  // Marked first, so that an answer given at once finds the load under way.
  AdBase::CacheNextInterstitial(type, placement);
  if (load) network->Load(NetworkKind(type));
}

void AppLovinBridge::OnAdReceived() {
  AdBase::OnAdReceived();
  network->Play(NetworkKind(adTypeToUse));
}

}  // namespace vodurozarorezi::hedgewick::ads
