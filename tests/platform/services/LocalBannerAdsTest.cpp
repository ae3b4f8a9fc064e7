// The local banner unit is placed by its alignment and offset on the overlay.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalBannerAds.h"

using namespace platform::services;
using platform::display::Rectangle;

TEST(LocalBannerAds, PlacedByAlignmentAndOffset) {
  services_test::ServiceClock clock;
  services_test::HeadlessOverlay overlay(clock.queue);
  local::LocalBannerAds banners(overlay.layer);
  EXPECT_TRUE(banners.BannerRect().IsEmpty());
  struct Case {
    std::string h, v;
    platform::display::Point offset;
    Rectangle rect;
  };
  // The rectangles follow from a 1280x720 overlay and a 320x50 unit. Center gives (1280 - 320) / 2
  // = 480, Right gives 1280 - 320 = 960, and Bottom with offset -5 gives 720 - 50 - 5 = 665. The
  // offset is added after alignment, so a negative y moves the unit up.
  for (const auto& c : std::vector<Case>{{"Center", "Top", {0, 0}, {480, 0, 320, 50}},
                                         {"Left", "Bottom", {10, -5}, {10, 665, 320, 50}},
                                         {"Right", "Top", {0, 20}, {960, 20, 320, 50}}}) {
    // Nothing is removed between cases, so each call has to replace the unit before it.
    banners.CreateBanner("unit", c.h, c.v, c.offset);
    EXPECT_EQ(banners.BannerRect(), c.rect) << c.h << " " << c.v;
  }
  banners.SetBannerVisible(false);
  // Hiding keeps the unit, so Banner() can still be dereferenced here.
  EXPECT_FALSE(banners.Banner()->visible);
  banners.RemoveBanner();
  EXPECT_TRUE(banners.BannerRect().IsEmpty());
  EXPECT_EQ(services_test::FindByName(*overlay.parent, "banner_ad"), nullptr);
}
