// The root's ads over the game's ads facade: the two video networks with their ids in their
// default order, the pre-loads, and the shows the root asks for, whose "ad_started" and
// "ad_finish" (params false: nothing was shown) come back here. Shows of other callers stay
// theirs.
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
  void ShowInterstitialAd(const std::string& adType, const std::string& placement) override;
  void LoadInGameVideoAds() override;
  void LoadFreeCoinVideoAds() override;

 private:
  std::set<std::uint64_t> shows;
};

}  // namespace vodurozarorezi::hedgewick::app::local
