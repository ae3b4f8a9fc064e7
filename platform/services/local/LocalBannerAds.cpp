// Places and draws the house banner.
#include "platform/services/local/LocalBannerAds.h"

#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Keeps at most one house banner on the shared overlay: CreateBanner replaces the current one, and
// the destructor removes whatever is left.
LocalBannerAds::LocalBannerAds(std::shared_ptr<OverlayLayer> o) : overlay(std::move(o)) {}

LocalBannerAds::~LocalBannerAds() { RemoveBanner(); }

void LocalBannerAds::CreateBanner(const std::string&, const std::string& hAlign, const std::string& vAlign,
                                  display::Point offset) {
  RemoveBanner();
  auto strip = MakePanel(WIDTH, HEIGHT, 0xFFF4C2);
  strip->name = "banner_ad";
  strip->AddChild(MakeLabel(WIDTH, HEIGHT, "Hedgewick - play the full season", 14));
  // Any hAlign other than "Left" or "Right" centres the strip, and any vAlign other than "Bottom"
  // puts it at the top. The offset is added afterwards, so a positive y moves a bottom strip past
  // the lower edge.
  double x = hAlign == "Left" ? 0 : hAlign == "Right" ? overlay->Width() - WIDTH : (overlay->Width() - WIDTH) / 2;
  double y = vAlign == "Bottom" ? overlay->Height() - HEIGHT : 0;
  strip->x = x + offset.x;
  strip->y = y + offset.y;
  banner = strip;
  overlay->Show(banner);
}

void LocalBannerAds::SetBannerVisible(bool visible) {
  if (banner) banner->visible = visible;
}

void LocalBannerAds::RemoveBanner() {
  if (banner) overlay->Hide(banner);
  banner.reset();
}

// A banner hidden by SetBannerVisible still reports its rectangle.
display::Rectangle LocalBannerAds::BannerRect() const {
  if (!banner) return {};
  return display::Rectangle{banner->x, banner->y, WIDTH, HEIGHT};
}

}  // namespace platform::services::local
