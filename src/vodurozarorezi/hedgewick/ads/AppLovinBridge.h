// The interstitial and rewarded-video network, pre-loaded: a load asks for a rewarded video for
// "video" and an interstitial for any other type; a show starts the loaded ad of its type, waits
// for a load under way, or starts a load of its own type and plays when it succeeds. The network's
// reward notice marks the ad watched to the end; its "hidden" display notice ends the show.
#pragma once

#include <memory>
#include <string>

#include "platform/services/IAdNetwork.h"
#include "vodurozarorezi/hedgewick/ads/AdBase.h"

namespace vodurozarorezi::hedgewick::ads {

class AppLovinBridge : public AdBase {
 public:
  static inline const std::string NAME = "ad_applovin";

  // The key is a secret of the network: handed to the extension only.
  AppLovinBridge(std::shared_ptr<platform::services::IAdNetwork> network, const std::string& sdkKey);
  ~AppLovinBridge() override;

  std::string AdName() const override { return NAME; }
  void CacheNextInterstitial(const std::string& type, const std::string& placement) override;
  void OnAdReceived() override;

 private:
  static const std::string& NetworkKind(const std::string& type);

  std::shared_ptr<platform::services::IAdNetwork> network;
};

}  // namespace vodurozarorezi::hedgewick::ads
