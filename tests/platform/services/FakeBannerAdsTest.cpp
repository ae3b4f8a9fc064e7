// The scripted banner unit keeps the banner state.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeBannerAds.h"

using namespace platform::services;
using fakes::Call;

// The rectangle is empty before creation and after removal, and visibility changes at once,
// without a clock step. Arguments are recorded in call order, so index 2 is the vertical
// alignment.
TEST(FakeBannerAds, KeepsTheBannerState) {
  services_test::ServiceClock clock;
  fakes::FakeBannerAds banners(clock.queue);
  EXPECT_TRUE(banners.BannerRect().IsEmpty());
  banners.CreateBanner("unit", "Center", "Top", {0, 10});
  EXPECT_TRUE(banners.visible);
  banners.SetBannerVisible(false);
  EXPECT_FALSE(banners.visible);
  banners.RemoveBanner();
  EXPECT_TRUE(banners.BannerRect().IsEmpty());
  EXPECT_EQ(banners.script.CallsOf("CreateBanner")[0].args[2], "Top");
}
