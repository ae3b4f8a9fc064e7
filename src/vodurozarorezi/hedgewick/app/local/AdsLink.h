// The root's ads over the game's ads facade: the two video networks with their ids in their
// default order, the pre-loads, and the shows the root and its panels ask for, whose
// "ad_started" and "ad_finish" come back here ("ad_finish" with params false when nothing was
// shown, true when the ad was watched to its end). Shows of other callers stay theirs.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"

namespace vodurozarorezi::hedgewick::app::local {

class AdsLink : public services::IAdsManager {
 public:
  AdsLink();
  ~AdsLink() override;

  void StartNetworks(const std::string& vungleAppId, const std::vector<std::string>& vunglePlacements,
                     const std::string& appLovinSdkKey, const std::vector<std::string>& defaultOrder) override;
  void CacheInterstitialAd(const std::string& adType) override;
  std::uint64_t ShowInterstitialAd(const std::string& adType, const std::string& placement) override;
  void CancelShow(std::uint64_t show) override;
  void LoadInGameVideoAds() override;
  void LoadFreeCoinVideoAds() override;

 private:
  std::set<std::uint64_t> shows;
};

}  // namespace vodurozarorezi::hedgewick::app::local
