// The scripted banner unit.
#include "support/services/FakeBannerAds.h"

namespace platform::services::fakes {

// Keeps a banner as two flags beside the call record; creating one always shows it, even if the
// previous banner was hidden.
void FakeBannerAds::CreateBanner(const std::string& unitId, const std::string& hAlign, const std::string& vAlign,
                                 display::Point offset) {
  script.Record("CreateBanner", {unitId, hAlign, vAlign, std::to_string(offset.x), std::to_string(offset.y)});
  exists = true;
  visible = true;
}

void FakeBannerAds::SetBannerVisible(bool value) {
  script.Record("SetBannerVisible", {value ? "true" : "false"});
  // Set whether or not a banner exists, so this flag alone doesn't prove there is one.
  visible = value;
}

void FakeBannerAds::RemoveBanner() {
  script.Record("RemoveBanner");
  exists = false;
  visible = false;
}

}  // namespace platform::services::fakes
