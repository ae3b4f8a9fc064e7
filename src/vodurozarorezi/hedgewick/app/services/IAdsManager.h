// The ads layer as the root uses it. StartNetworks registers the video networks in their default
// order; ShowInterstitialAd sends "ad_started" when an ad takes the screen and "ad_finish" after
// it (params false: nothing was shown).
#pragma once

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
  virtual void ShowInterstitialAd(const std::string& adType, const std::string& placement) = 0;
  // Pre-loads the end-of-game and reward-deals videos.
  virtual void LoadInGameVideoAds() = 0;
  // Pre-loads the extra free-coins video.
  virtual void LoadFreeCoinVideoAds() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
