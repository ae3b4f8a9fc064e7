/*
 * Drives the static AdsManager and passes on only the events of shows requested here.
 * ShowInterstitialAd puts the show's id in a set, the constructor's listeners look each event's id
 * up in it, and the finish event takes it out, so later events with that id are ignored.
 */
#include "vodurozarorezi/hedgewick/app/local/AdsLink.h"

#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using ads::AdsEvent;
using ads::AdsManager;

AdsLink::AdsLink() {
  for (const auto& type : {AdsEvent::AD_STARTED, AdsEvent::AD_FINISH}) {
    AdsManager::addEventListener(
        type,
        [this](platform::core::Event& e) {
          const auto show = AdsEvent::ShowIdOf(e);
          if (!shows.contains(show)) return;
          if (e.type != AdsEvent::AD_FINISH) {
            DispatchEventWith(e.type);
            return;
          }
          // Erased before dispatching, so a listener that cancels this show or asks for another
          // already finds it ended.
          shows.erase(show);
          if (!AdsEvent::WasShown(e)) {
            DispatchEventWith(e.type, false, false);
          } else if (AdsEvent::IsWatchedToEnd(e)) {
            DispatchEventWith(e.type, false, true);
          } else {
            // An ad shown but not watched to its end carries no params, which keeps it apart from
            // both false and true.
            DispatchEventWith(e.type);
          }
        },
        0, this);
  }
}

// The listeners capture this object, and AdsManager would go on calling them after it is gone.
AdsLink::~AdsLink() { AdsManager::removeEventListenersOf(this); }

void AdsLink::StartNetworks(const std::string& vungleAppId, const std::vector<std::string>& vunglePlacements,
                            const std::string& appLovinSdkKey, const std::vector<std::string>& defaultOrder) {
  AdsManager::InitVungle(vungleAppId, vunglePlacements);
  AdsManager::InitAppLovin(appLovinSdkKey);
  AdsManager::CreateAdNetworkList(defaultOrder, true);
}

void AdsLink::CacheInterstitialAd(const std::string& adType) {
  AdsManager::CacheInterstitialAd(std::nullopt, std::vector<std::string>{adType});
}

std::uint64_t AdsLink::ShowInterstitialAd(const std::string& adType, const std::string& placement) {
  // Known before the call: a ready ad starts during it.
  const auto show = AdsManager::NextShowId();
  // The listener drops ids it does not know, so an insert after the call could lose the start
  // event.
  shows.insert(show);
  AdsManager::ShowInterstitialAd(std::nullopt, std::vector<std::string>{adType}, placement);
  // If the finish came during the call, the id is already out of the set and CancelShow on it does
  // nothing.
  return show;
}

void AdsLink::CancelShow(std::uint64_t show) {
  // A show that had started still ends as usual (and leaves the set then); the facade ignores
  // the cancel of one that has.
  if (shows.contains(show)) AdsManager::CancelShow(show);
}

void AdsLink::LoadInGameVideoAds() { AdsManager::LoadInGameBrambletonVungleAds(); }

void AdsLink::LoadFreeCoinVideoAds() { AdsManager::LoadFreeCoinVungleAds(); }

}  // namespace vodurozarorezi::hedgewick::app::local
