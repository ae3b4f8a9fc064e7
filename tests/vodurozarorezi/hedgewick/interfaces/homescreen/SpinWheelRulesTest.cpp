// The wheel's rules without its art: the wrapped drag steps, the release speed, the sector under
// the pointer, the bar of the player's card and the rank texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vodurozarorezi/hedgewick/interfaces/homescreen/RankWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/UserProfileWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"

namespace {

using vodurozarorezi::hedgewick::interfaces::homescreen::RankWidget;
using vodurozarorezi::hedgewick::interfaces::homescreen::UserProfileWidget;
using vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel::SpinWheel;
using vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel::SpinWheelMovement;
using vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel::SpinWheelPart;
// Checks the pure arithmetic behind the wheel, the profile card and the rank texts through static
// functions, so no stage, art or clock is needed. Drag steps are wrapped in radians, the release
// speed is computed from recorded samples, and the final rotation is turned into a sector. The
// wheel cases share the sector list built by Sectors; the bar and rank tests stand alone.
constexpr double PI = std::numbers::pi;

// Each position is the angle at which a sector begins, about 51.43 degrees (a seventh of the
// circle) after the one before. The values are slightly uneven, which leaves a small overlap near
// 26 degrees and a small gap before 334.71. List order matters, as the first match wins.
std::vector<std::shared_ptr<SpinWheelPart>> Sectors() {
  const double positions[] = {334.71428, 25.71428, 77.1427, 128.57, 179.99, 231.411, 282.839};
  const int amounts[] = {25, 500, 100, 5, 50, 250, 10};
  std::vector<std::shared_ptr<SpinWheelPart>> parts;
  for (int i = 0; i < 7; ++i)
    parts.push_back(std::make_shared<SpinWheelPart>(amounts[i], i == 3 || i == 6, 0, positions[i], nullptr));
  return parts;
}

TEST(SpinWheelRulesTest, DragStepsAcrossTheJumpBelowTheCentreStaySmall) {
  // atan2 jumps from +pi to -pi straight below the centre: the step is the short way round.
  EXPECT_NEAR(SpinWheel::WrapRadians((PI - 0.05) - (-PI + 0.05)), -0.1, 1e-9);
  EXPECT_NEAR(SpinWheel::WrapRadians((-PI + 0.05) - (PI - 0.05)), 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(SpinWheel::WrapRadians(PI), PI) << "(-pi, pi]: pi stays";
  EXPECT_DOUBLE_EQ(SpinWheel::WrapRadians(-PI), PI);
  EXPECT_NEAR(SpinWheel::WrapRadians(0.3), 0.3, 1e-12);
  // Not-a-number becomes a step of 0, since it would otherwise spread through every sum it is
  // added to.
  EXPECT_EQ(SpinWheel::WrapRadians(std::nan("")), 0);
}

// Each sample is a time and the angle moved since the sample before, in radians, while the speed
// comes out in degrees per time unit. In the six-sample case the last five samples run from 10 to
// 50, and the four steps after the first of them add up to 1 + 1 + 1 + 2 = 5 degrees, so 5 / 40 =
// 0.125.
TEST(SpinWheelRulesTest, ReleaseSpeedUsesTheLastFourStepsOverTheLastFiveSamples) {
  const double degree = PI / 180;
  struct Case {
    std::vector<SpinWheelMovement> samples;
    double speed;
  };
  const Case cases[] = {
      {{}, 0},
      {{{100, 0}}, 0},                              // no time spanned: slow
      {{{100, 0}, {150, 10 * degree}}, 10.0 / 50},  // two samples: first to last
      {{{0, 0}, {10, degree}, {20, degree}, {30, degree}, {40, degree}, {50, 2 * degree}}, 5.0 / 40},
      {{{0, 0}, {10, -5 * degree}}, -0.5},  // against the spinning direction
  };
  for (const auto& c : cases) EXPECT_NEAR(SpinWheel::ReleaseSpeed(c.samples), c.speed, 1e-9);
  EXPECT_FALSE(0.2 > SpinWheel::minimumWheelGestureTime) << "exactly the threshold does not spin";
  EXPECT_DOUBLE_EQ(SpinWheel::MAX_SPIN_SECONDS, 6) << "the spin's length is capped";
}

TEST(SpinWheelRulesTest, ThePointerReadsTheFirstSectorCoveringMinusTheRotation) {
  auto parts = Sectors();
  struct Case {
    double rotation;
    int amount;  // 0: a gap
  };
  // The angle looked up is the negated rotation brought into one turn: 720 - 30 = 690 gives -690,
  // which is 30 and lies in the sector from 25.71; 125 gives 235, in the sector from 231.411.
  const Case cases[] = {{0, 25},     {-30, 500}, {-26, 25} /* the overlap: sector 1 wins */,
                        {-334.5, 0}, {-180, 50}, {720 - 30, 500},
                        {125, 250}};
  for (const auto& c : cases) {
    auto part = SpinWheel::SectorAt(parts, c.rotation);
    if (c.amount == 0) {
      EXPECT_EQ(part, nullptr) << c.rotation;
    } else {
      ASSERT_NE(part, nullptr) << c.rotation;
      EXPECT_EQ(part->Amount, c.amount) << c.rotation;
    }
  }
  EXPECT_DOUBLE_EQ(SpinWheel::NormalizeDegrees(540), 180);
  EXPECT_DOUBLE_EQ(SpinWheel::NormalizeDegrees(-200), 160);
}

TEST(UserProfileWidgetTest, TheBarStaysWithinItsBackAtEveryLevel) {
  EXPECT_DOUBLE_EQ(UserProfileWidget::BarFraction(0, 1), 0) << "at the start of a level the bar is empty";
  EXPECT_DOUBLE_EQ(UserProfileWidget::BarFraction(-50, 1), 0);
  EXPECT_DOUBLE_EQ(UserProfileWidget::BarFraction(1e12, 1), 1) << "clamped";
  EXPECT_DOUBLE_EQ(UserProfileWidget::BarFraction(123, 0), 1) << "level 0: past the table's end";
  // A single point into level 1 must already show, without filling the bar.
  const double f = UserProfileWidget::BarFraction(1, 1);
  EXPECT_GT(f, 0);
  EXPECT_LT(f, 1);
}

TEST(RankWidgetTest, RanksAreWrittenWithTheLocalesDigitGrouping) {
  EXPECT_EQ(RankWidget::FormatRank(1234567, "en"), "1,234,567");
  EXPECT_EQ(RankWidget::FormatRank(1234, "de"), "1.234");
  EXPECT_EQ(RankWidget::FormatRank(999, "fr"), "999");
  // French groups with a no-break space. The escape takes exactly four hex digits, so the 345
  // after it stays plain text.
  EXPECT_EQ(RankWidget::FormatRank(12345, "fr"), "12\u00A0345");
}

}  // namespace
