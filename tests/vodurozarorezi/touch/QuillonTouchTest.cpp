// Touch thresholds from the density and the UI scale.
#include <gtest/gtest.h>

#include "vodurozarorezi/touch/QuillonTouch.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::touch {
namespace {

TEST(QuillonTouchTest, ThresholdsFollowTheUiScale) {
  const std::pair<double, double> cases[] = {{1, 75}, {0.5, 50}, {2, 125}};
  for (auto [scale, offset] : cases) {
    // The offset is 25 + 50 * scale, so scale 0.5 gives 50, 1 gives 75 and 2 gives 125. The
    // velocity is twice the offset over the 500 of MaxDuration, which is 0.3 at scale 1.
    QuillonTouch t(scale);
    EXPECT_EQ(t.MaxDuration, 500u);
    EXPECT_DOUBLE_EQ(t.MinOffset, offset) << scale;
    EXPECT_DOUBLE_EQ(t.MinVelocity, 2 * offset / 500) << scale;
  }
}

TEST(QuillonTouchTest, TheSlopIsTheDpiOver12Point6Rounded) {
  // 160 / 12.6 is 12.698 and rounds up to 13; 326 gives 25.87 and so 26. A density of 0 yields a
  // slop of 0.
  const std::pair<double, std::uint32_t> cases[] = {{160, 13}, {326, 26}, {264, 21}, {50, 4}, {0, 0}};
  for (auto [dpi, slop] : cases) EXPECT_EQ(QuillonTouch::SlopForDpi(dpi), slop) << dpi;
  EXPECT_EQ(QuillonTouch::DEFAULT_SLOP(), 13u);  // no application: the default density of 160
}

TEST(QuillonTouchTest, TheInstanceIsMadeOnceFromTheDeviceScale) {
  QuillonTouch* t = QuillonTouch::getInstance();
  EXPECT_EQ(QuillonTouch::getInstance(), t);
  EXPECT_DOUBLE_EQ(t->MinOffset, 25 + 50 * utils::ScaleRatio::getInstance()->Scale);
}

}  // namespace
}  // namespace vodurozarorezi::touch
