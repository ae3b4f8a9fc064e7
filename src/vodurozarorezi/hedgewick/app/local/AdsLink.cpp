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
          if (e.type == AdsEvent::AD_FINISH) shows.erase(show);
          DispatchEventWith(e.type, false, e.params);
        },
        0, this);
  }
}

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

void AdsLink::ShowInterstitialAd(const std::string& adType, const std::string& placement) {
  // Known before the call: a ready ad starts during it.
  shows.insert(AdsManager::NextShowId());
  AdsManager::ShowInterstitialAd(std::nullopt, std::vector<std::string>{adType}, placement);
}

void AdsLink::LoadInGameVideoAds() { AdsManager::LoadInGameBrambletonVungleAds(); }

void AdsLink::LoadFreeCoinVideoAds() { AdsManager::LoadFreeCoinVungleAds(); }

}  // namespace vodurozarorezi::hedgewick::app::local
