// The ads layer over the video networks: each network starts with its ids, requests go to the
// networks in the default order and fall through to the next on failure. A shown ad sends
// "ad_started" when it takes the screen and "ad_finish" 0.25 s after it closes; when nothing
// has started within 5000 ms, or every network failed, "ad_started" then "ad_finish" with false.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Timer.h"
#include "platform/services/IAdNetwork.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalAdsManager : public services::IAdsManager {
 public:
  static constexpr double START_LIMIT_MS = 5000;
  static constexpr double FINISH_DELAY_MS = 250;

  // The networks by name ("ad_vungle", "ad_applovin").
  explicit LocalAdsManager(std::map<std::string, std::shared_ptr<platform::services::IAdNetwork>> networks);
  ~LocalAdsManager() override;

  void StartNetworks(const std::string& vungleAppId, const std::vector<std::string>& vunglePlacements,
                     const std::string& appLovinSdkKey, const std::vector<std::string>& defaultOrder) override;
  void CacheInterstitialAd(const std::string& adType) override;
  void ShowInterstitialAd(const std::string& adType, const std::string& placement) override;
  void LoadInGameVideoAds() override;

  bool IsShowing() const { return showing; }

 private:
  // What a network is asked for: the Vungle network by placement, the others by ad type.
  std::string KeyFor(const std::string& network) const;
  void TryNetwork(std::size_t index);
  void OnNetworkEvent(const std::string& network, const std::string& type, const platform::services::AdAnswer* answer);
  void Finish(bool shown);
  std::shared_ptr<platform::core::Timer> After(double ms, std::function<void()> call);

  std::map<std::string, std::shared_ptr<platform::services::IAdNetwork>> networks;
  std::vector<std::string> order;
  std::vector<std::string> vunglePlacements;
  bool showing = false;
  bool started = false;
  bool finishing = false;
  std::size_t current = 0;
  std::string adType;
  std::string placement;
  std::shared_ptr<platform::core::Timer> limit;
  std::shared_ptr<platform::core::Timer> finish;
};

}  // namespace vodurozarorezi::hedgewick::app::local
