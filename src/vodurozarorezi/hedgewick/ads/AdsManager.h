// The ads facade: one static door to every ad network. It keeps the registry of bridges (in
// creation order), the default order, a cache chain (pre-load on the first network that can,
// falling through on failure) and one show at a time (the first network able to show, falling
// through on failure). A show always ends for its caller with "ad_started" then "ad_finish"
// (AdsEvent): around a real ad, or at once with params false when no network started an ad
// within SHOW_LIMIT_MS. Touch input of the stage is off from the request until the ad starts
// or the show ends.
//
// Sections: names | set-up | pre-loads | cache and show | banners | state
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/StaticDispatcher.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "vodurozarorezi/hedgewick/ads/AdBase.h"

namespace vodurozarorezi::hedgewick::ads {

class AdsManager : public platform::core::StaticDispatcher<AdsManager> {
 public:
  // --- names ---
  static inline const std::string AD_NETWORK_VUNGLE = "ad_vungle";
  static inline const std::string AD_NETWORK_APPLOVIN = "ad_applovin";
  static inline const std::string AD_NETWORK_ADMOB = "ad_admob";
  static inline const std::string AD_NETWORK_AMAZON = "ad_amazon";
  static inline const std::string AD_NETWORK_IAD = "ad_iad";
  static inline const std::string AD_NETWORK_PRESAGE = "ad_presage";
  static inline const std::string BANNER_TOP = "Top";
  static inline const std::string BANNER_BOTTOM = "Bottom";
  static inline const std::string BANNER_LEFT = "Left";
  static inline const std::string BANNER_CENTER = "Center";
  static inline const std::string BANNER_RIGHT = "Right";
  static inline const std::string PLACEMENT_HEDGEWICK_ENDGAME = "HedgewickEndGame";
  static inline const std::string PLACEMENT_HEDGEWICK_FREECOINS = "HedgewickFreeCoins";
  static inline const std::string PLACEMENT_HEDGEWICK_REWARDSDEALS = "HedgewickRewardDeals";
  static constexpr double SHOW_LIMIT_MS = 5000;
  static constexpr double FINISH_DELAY_MS = 250;

  // A list given, or none (the default networks, the default type).
  using Names = std::optional<std::vector<std::string>>;

  // --- set-up (the bridges take their network's extension from AdNetworkExtensions) ---
  static void InitVungle(const std::string& appId, const std::vector<std::string>& placementIds = {});
  // The key is a secret of the network: handed to its extension only.
  static void InitAppLovin(const std::string& sdkKey);
  // On Android only.
  static void InitAdMob(const std::string& appId, const std::string& bannerId, const std::string& interstitialId);
  static void InitAmazonAds(const std::string&) {}
  static void InitPresage() {}
  static void InitIAd() {}
  // For each name, the first registered bridge of that name (names without one are skipped);
  // with updateDefaultList the result becomes the default order.
  static std::vector<std::shared_ptr<AdBase>> CreateAdNetworkList(const std::vector<std::string>& order,
                                                                  bool updateDefaultList = false);

  // --- pre-loads of the video network (on a phone, once it has started) ---
  static void LoadInGameBrambletonVungleAds();
  static void LoadFreeCoinVungleAds();
  static void LoadFreeCoinBrambletonVungleAds();

  // --- cache and show ---
  // Pre-loads on the first network of the list (default: the default networks) that can cache a
  // type of the list (default: "interstitial"); a failed load moves to the next. Silent.
  static void CacheInterstitialAd(const Names& networkList = std::nullopt, const Names& adType = std::nullopt,
                                  bool innerCall = false);
  // Shows on the first network able to; returns the show's number, which its events carry. An ad
  // that is ready may start during the call: a caller that filters by number takes NextShowId()
  // before it.
  static std::uint64_t ShowInterstitialAd(const Names& networkList = std::nullopt, const Names& adType = std::nullopt,
                                          const std::string& pubId = {});
  static std::uint64_t NextShowId();
  // The caller of a show that has not started gives it up (its panel closed): no network starts
  // it later, and nothing more is sent for it.
  static void CancelShow(std::uint64_t show);
  // The first type of the list that the bridge supports, or "".
  static std::string MatchedType(const AdBase& bridge, const std::vector<std::string>& types);

  // --- banners (the banner bridge of the platform; none is created by the game) ---
  // Off a phone 320 x 50 at 0, 0; none without a banner bridge.
  static std::optional<platform::display::Rectangle> GetBannerSize();
  static void CreateBanner(const std::string& pubId, const std::string& horizontalAlignment,
                           const std::string& verticalAlignment = BANNER_TOP, platform::display::Point offset = {},
                           bool oneOnTwo = false);
  static void SetBannerVisibility(bool visible);
  static void RemoveBanner();

  // --- state ---
  static const std::vector<std::shared_ptr<AdBase>>& AllNetworks();
  static const std::vector<std::shared_ptr<AdBase>>& DefaultNetworks();
  // Switches touch input of the whole display stage (the app installs it; unset does nothing).
  static void SetTouchSwitch(std::function<void(bool enabled)> touchSwitch);
  // Forgets every bridge, request, timer and listener (the app's shutdown, tests).
  static void Reset();

 private:
  static void Register(const std::shared_ptr<AdBase>& bridge);
  static void TryShow();
  static void OnShowStarted(std::uint64_t show);
  static void OnShowFailed(std::uint64_t show);
  static void OnShowFinished(std::uint64_t show, const platform::core::Event& event);
  static void OnShowLimit(std::uint64_t show);
  static void OnCacheFailed(AdBase* bridge);
  static void DropWaitingShow();
};

}  // namespace vodurozarorezi::hedgewick::ads
