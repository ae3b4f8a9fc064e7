// The ads layer as the root and its panels use it. StartNetworks registers the video networks in
// their default order; ShowInterstitialAd sends "ad_started" when an ad takes the screen and
// "ad_finish" after it. The params of "ad_finish": false, nothing was shown; true, the ad was
// watched to its end (the only case in which a rewarded video pays); none, an ad was shown and
// left before its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::app::services {

class IAdsManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string AD_STARTED = "ad_started";
  static inline const std::string AD_FINISH = "ad_finish";
  static inline const std::string PLACEMENT_HEDGEWICK_ENDGAME = "HedgewickEndGame";
  static inline const std::string VIDEO = "video";
  static inline const std::string AD_NETWORK_VUNGLE = "ad_vungle";
  static inline const std::string AD_NETWORK_APPLOVIN = "ad_applovin";

  // The Vungle network with its application id and placement ids (end of game, free coins,
  // reward deals), then the AppLovin network with its key; the default order is as given.
  virtual void StartNetworks(const std::string& vungleAppId, const std::vector<std::string>& vunglePlacements,
                             const std::string& appLovinSdkKey, const std::vector<std::string>& defaultOrder) = 0;
  virtual void CacheInterstitialAd(const std::string& adType) = 0;
  // Returns the show's number, for CancelShow.
  virtual std::uint64_t ShowInterstitialAd(const std::string& adType, const std::string& placement) = 0;
  // Its asker gives up a show that has not started (the panel closed): no network starts it
  // later and nothing more is sent for it. A show already on screen still ends as usual.
  virtual void CancelShow(std::uint64_t show) = 0;
  // Pre-loads the end-of-game and reward-deals videos.
  virtual void LoadInGameVideoAds() = 0;
  // Pre-loads the extra free-coins video.
  virtual void LoadFreeCoinVideoAds() = 0;

  // An "ad_finish" after which something was shown.
  static bool WasShown(const platform::core::Event& finish) {
    const bool* shown = finish.Params<bool>();
    return shown == nullptr || *shown;
  }
  // An "ad_finish" whose ad was watched to its end.
  static bool IsWatchedToEnd(const platform::core::Event& finish) {
    const bool* watched = finish.Params<bool>();
    return watched != nullptr && *watched;
  }
};

}  // namespace vodurozarorezi::hedgewick::app::services
