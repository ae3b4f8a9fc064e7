// The ad networks' native extensions as this platform offers them: the app installs its own at
// start, tests their doubles. A null extension is one the platform does not have; its bridge
// stays unstarted and fails every show at once.
#pragma once

#include <memory>

#include "platform/services/IAdNetwork.h"
#include "platform/services/IBannerAds.h"

namespace vodurozarorezi::hedgewick::ads {

struct AdNetworkExtensions {
  std::shared_ptr<platform::services::IAdNetwork> vungle;
  std::shared_ptr<platform::services::IAdNetwork> appLovin;
  // The banner network's interstitial unit and its banner.
  std::shared_ptr<platform::services::IAdNetwork> adMob;
  std::shared_ptr<platform::services::IBannerAds> adMobBanner;

  static AdNetworkExtensions& Current();
};

}  // namespace vodurozarorezi::hedgewick::ads
