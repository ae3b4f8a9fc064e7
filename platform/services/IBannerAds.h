// The banner part of the banner network's extension: one banner unit at an alignment and offset.
#pragma once

#include <string>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::services {

class IBannerAds {
 public:
  virtual ~IBannerAds() = default;
  // hAlign "Left", "Center" or "Right"; vAlign "Top" or "Bottom".
  virtual void CreateBanner(const std::string& unitId, const std::string& hAlign, const std::string& vAlign,
                            display::Point offset) = 0;
  virtual void SetBannerVisible(bool visible) = 0;
  virtual void RemoveBanner() = 0;
  // The banner's rectangle on the stage; empty without a banner.
  virtual display::Rectangle BannerRect() const = 0;
};

}  // namespace platform::services
