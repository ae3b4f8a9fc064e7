// The banner network's bridge on Android: as AdMobBridge, but its first load comes 4 s after
// creation and the facade may ask it to pre-load.
#pragma once

#include "vodurozarorezi/hedgewick/ads/AdMobBridge.h"

namespace vodurozarorezi::hedgewick::ads {

class AdMobAndroidBridge : public AdMobBridge {
 public:
  static constexpr double ANDROID_FIRST_LOAD_MS = 4000;

  AdMobAndroidBridge(std::shared_ptr<platform::services::IAdNetwork> network,
                     std::shared_ptr<platform::services::IBannerAds> banner, const std::string& appId,
                     const std::string& bannerId, const std::string& interstitialId)
      : AdMobBridge(std::move(network), std::move(banner), appId, bannerId, interstitialId, ANDROID_FIRST_LOAD_MS, true,
                    false) {}
};

}  // namespace vodurozarorezi::hedgewick::ads
