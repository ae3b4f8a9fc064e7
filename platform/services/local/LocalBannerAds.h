// The banner unit of the app: a 320 x 50 house banner at the requested alignment and offset.
#pragma once

#include <memory>

#include "platform/services/IBannerAds.h"
#include "platform/services/local/OverlayLayer.h"

namespace platform::services::local {

class LocalBannerAds : public IBannerAds {
 public:
  static constexpr double WIDTH = 320;
  static constexpr double HEIGHT = 50;

  explicit LocalBannerAds(std::shared_ptr<OverlayLayer> overlay);
  ~LocalBannerAds() override;

  void CreateBanner(const std::string& unitId, const std::string& hAlign, const std::string& vAlign,
                    display::Point offset) override;
  void SetBannerVisible(bool visible) override;
  void RemoveBanner() override;
  display::Rectangle BannerRect() const override;

  display::DisplayObject* Banner() const { return banner.get(); }

 private:
  std::shared_ptr<OverlayLayer> overlay;
  std::shared_ptr<display::DisplayObject> banner;
};

}  // namespace platform::services::local
