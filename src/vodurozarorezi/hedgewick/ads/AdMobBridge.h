// The banner network's bridge: interstitials only, and one banner. It loads its interstitial unit
// a little after creation and again after each closed interstitial, starts a waiting show as soon
// as the interstitial is loaded and ends it when the ad's screen closes (this one also when the
// player leaves the app from the ad). The banner shows at an alignment and offset; with the
// one-on-two option it alternates 120 s shown and 60 s hidden. This is the bridge of phones other
// than Android; the game creates neither banner bridge.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/services/IAdNetwork.h"
#include "platform/services/IBannerAds.h"
#include "vodurozarorezi/hedgewick/ads/AdBase.h"

namespace vodurozarorezi::hedgewick::ads {

class AdMobBridge : public AdBase {
 public:
  static inline const std::string NAME = "ad_admob";
  static constexpr double FIRST_LOAD_MS = 2000;
  static constexpr double RELOAD_AFTER_CLOSE_MS = 5000;
  static constexpr double BANNER_SHOWN_MS = 120000;
  static constexpr double BANNER_HIDDEN_MS = 60000;

  AdMobBridge(std::shared_ptr<platform::services::IAdNetwork> network,
              std::shared_ptr<platform::services::IBannerAds> banner, const std::string& appId,
              const std::string& bannerId, const std::string& interstitialId);
  ~AdMobBridge() override;

  std::string AdName() const override { return NAME; }
  void CacheNextInterstitial(const std::string& type, const std::string& placement) override;
  void OnAdReceived() override;

  void CreateBanner(const std::string& pubId, const std::string& horizontalAlignment,
                    const std::string& verticalAlignment, platform::display::Point offset, bool oneOnTwo);
  void SetBannerVisibility(bool visible);
  void RemoveBanner();
  platform::display::Rectangle GetBannerSize() const;

 protected:
  AdMobBridge(std::shared_ptr<platform::services::IAdNetwork> network,
              std::shared_ptr<platform::services::IBannerAds> banner, const std::string& appId,
              const std::string& bannerId, const std::string& interstitialId, double firstLoadMs, bool cachePossible,
              bool endWhenLeavingApp);

 private:
  void LoadAfter(double ms);
  void ToggleBannerAfter(double ms);

  std::shared_ptr<platform::services::IAdNetwork> network;
  std::shared_ptr<platform::services::IBannerAds> banner;
  std::string bannerId;
  std::string interstitialId;
  std::shared_ptr<platform::core::Timer> loadTimer;
  std::shared_ptr<platform::core::Timer> bannerTimer;
  bool bannerShown = false;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::ads
