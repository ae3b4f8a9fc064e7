// The ads layer as the root uses it. ShowInterstitialAd sends "ad_started" when an ad takes the
// screen and "ad_finish" after it (params false: nothing was shown).
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::app::services {

class IAdsManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string AD_STARTED = "ad_started";
  static inline const std::string AD_FINISH = "ad_finish";
  static inline const std::string PLACEMENT_HEDGEWICK_ENDGAME = "HedgewickEndGame";
  static inline const std::string VIDEO = "video";

  virtual void CacheInterstitialAd(const std::string& adType) = 0;
  virtual void ShowInterstitialAd(const std::string& adType, const std::string& placement) = 0;
  // Pre-loads the end-of-game and reward-deals videos.
  virtual void LoadInGameVideoAds() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
