// The ads layer of the app until the ad networks are wired: no network can show anything, so a
// shown interstitial ends at once with "ad_finish" false and no "ad_started".
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"

namespace vodurozarorezi::hedgewick::app {

class NoAdsManager : public services::IAdsManager {
 public:
  ~NoAdsManager() override;
  void CacheInterstitialAd(const std::string&) override {}
  void ShowInterstitialAd(const std::string& adType, const std::string& placement) override;
  void LoadInGameVideoAds() override {}
};

}  // namespace vodurozarorezi::hedgewick::app
