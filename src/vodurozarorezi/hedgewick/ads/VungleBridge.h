// The video network played on demand: "video" only, never pre-loaded by the facade (it plays
// what its network already holds). A show maps the placement name to its id and plays it when the
// network has an ad for it, else fails at once so the facade tries the next network. The network
// loads the placements named at start by itself; the facade's pre-load calls ask for more.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/services/IAdNetwork.h"
#include "vodurozarorezi/hedgewick/ads/AdBase.h"

namespace vodurozarorezi::hedgewick::ads {

class VungleBridge : public AdBase {
 public:
  static inline const std::string NAME = "ad_vungle";
  // The placement ids behind the three placement names (the same on every platform), and the
  // extra free-coins placement pre-loaded by LoadFreeCoinVungleAds.
  static inline const std::string Brambleton_EndGameAndroidId = "HedgewickEndGame";
  static inline const std::string Brambleton_FreeCoinsAndroidId = "HedgewickFreeCoins";
  static inline const std::string Brambleton_RewardsAndroidId = "HedgewickRewards";
  static inline const std::string Brambleton_FreeCoinsExtraId = "HedgewickFreeCoinsExtra";
  // The play configuration and the subscriptions come this long after a successful start.
  static constexpr double CONFIGURE_DELAY_MS = 1000;
  static constexpr int ORIENTATION = 1;

  // The ids in the order end of game, free coins, reward deals.
  static std::vector<std::string> PlacementIds() {
    return {Brambleton_EndGameAndroidId, Brambleton_FreeCoinsAndroidId, Brambleton_RewardsAndroidId};
  }
  // The id of a placement name; any other text passes through unchanged.
  static std::string PlacementIdOf(const std::string& placementName);
  // The network runs on phones, except iOS devices whose system version begins with "5".
  static bool RunsOn(bool mobileDevice, bool ios, const std::string& iosVersion);

  VungleBridge(std::shared_ptr<platform::services::IAdNetwork> network, const std::string& appId,
               const std::vector<std::string>& placementIds = {});
  ~VungleBridge() override;

  std::string AdName() const override { return NAME; }
  void CacheNextInterstitial(const std::string& type, const std::string& placement) override;
  void OnAdReceived() override;

  // Pre-loads: the end-of-game and reward-deals placements; the free-coins one; the extra one.
  void CacheInGameBrambletonVungleAds();
  void CacheBrambletonVungleAds();
  void CacheVungleAds();

 private:
  void Configure();

  std::shared_ptr<platform::services::IAdNetwork> network;
  std::shared_ptr<platform::core::Timer> configure;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::ads
