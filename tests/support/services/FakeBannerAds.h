// Scripted banner unit for tests: records the calls and keeps the banner's state.
#pragma once

#include "platform/services/IBannerAds.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeBannerAds : public IBannerAds {
 public:
  explicit FakeBannerAds(AnswerQueue& queue) : script(queue) {}

  void CreateBanner(const std::string& unitId, const std::string& hAlign, const std::string& vAlign,
                    display::Point offset) override;
  void SetBannerVisible(bool visible) override;
  void RemoveBanner() override;
  display::Rectangle BannerRect() const override { return exists ? rect : display::Rectangle{}; }

  display::Rectangle rect{0, 0, 320, 50};
  bool exists = false;
  bool visible = false;
  Script script;
};

}  // namespace platform::services::fakes
