// Every ease's end values and midpoints.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace platform::tween {
namespace {

// Checks the ease functions as plain mappings from progress to eased progress, without any tween.
// A table gives the curve of each named ease at a quarter and at half, and one loop checks every
// row both through the function itself and through the lookup by name. The eases built from
// parameters have their own tests, which look at the shape of the curve and at its exact ends.
struct EaseCase {
  const char* name;
  double (*fn)(double);
  double quarter;
  double half;
};

TEST(EaseTest, EndValuesAndMidpoints) {
  const EaseCase cases[] = {
      {"linear", Ease::Linear, 0.25, 0.5},
      {"easeIn", Ease::QuadIn, 0.0625, 0.25},
      {"easeOut", Ease::QuadOut, 0.4375, 0.75},
      {"easeInOut", Ease::QuadInOut, 0.125, 0.5},
      {"easeInCubic", Ease::CubicIn, 0.015625, 0.125},
      {"easeOutCubic", Ease::CubicOut, 0.578125, 0.875},
      {"easeInOutCubic", Ease::CubicInOut, 0.0625, 0.5},
      {"easeInExpo", Ease::ExpoIn, 0.0055243, 0.03125},
      {"easeOutExpo", Ease::ExpoOut, 0.8232233, 0.96875},
      {"easeInOutExpo", Ease::ExpoInOut, 0.015625, 0.5},
      {"easeInBack", Ease::BackIn, -0.0641366, -0.0876975},
      {"easeOutBack", Ease::BackOut, 0.8174097, 1.0876975},
      {"easeInOutBack", Ease::BackInOut, -0.0438488, 0.5},
      {"easeInElastic", Ease::ElasticIn, -0.0055243, -0.015625},
      {"easeOutElastic", Ease::ElasticOut, 0.9116117, 1.015625},
      {"easeInOutElastic", Ease::ElasticInOut, -0.0078125, 0.5},
      {"easeInBounce", Ease::BounceIn, 0.0273438, 0.234375},
      {"easeOutBounce", Ease::BounceOut, 0.4726562, 0.765625},
      {"easeInOutBounce", Ease::BounceInOut, 0.1171875, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0), 0, 1e-9);
    EXPECT_NEAR(c.fn(1), 1, 1e-9);
    // The table values are rounded to seven decimals, hence the wider tolerance than at the ends.
    EXPECT_NEAR(c.fn(0.25), c.quarter, 1e-6);
    EXPECT_NEAR(c.fn(0.5), c.half, 1e-6);
    auto byName = Ease::ByName(c.name);
    // Stops here on an unknown name, since the next line calls the result.
    ASSERT_TRUE(byName);
    // 0.3 is not in the table; equality here shows that the name leads to the same curve.
    EXPECT_DOUBLE_EQ(byName(0.3), c.fn(0.3));
  }
  EXPECT_FALSE(Ease::ByName("easeSideways"));
}

TEST(EaseTest, ElasticWithAmplitudeAndPeriodEndsExactlyAndOvershoots) {
  auto ease = Ease::ElasticOutWith(1, 1);
  EXPECT_DOUBLE_EQ(ease(0), 0);
  EXPECT_DOUBLE_EQ(ease(1), 1);
  double peak = 0;
  // Samples 0.01 to 0.99 without the ends, so a peak above 1 can only come from an overshoot on
  // the way.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, ease(i / 100.0));
  EXPECT_GT(peak, 1.0);
}

TEST(EaseTest, JitteryStepsForwardAndBackDeterministically) {
  auto ease = Ease::Jittery(10);
  // With ten steps, neighbours swap places: 0.1 gives 0.2 and 0.2 gives 0.1. The last pair breaks
  // the pattern, since 1 must still give 1.
  const double points[][2] = {{0, 0}, {0.1, 0.2}, {0.2, 0.1}, {0.3, 0.4}, {0.4, 0.3}, {0.9, 1.0}, {1, 1}};
  for (const auto& p : points) EXPECT_NEAR(ease(p[0]), p[1], 1e-9) << p[0];
  EXPECT_NEAR(ease(0.15), 0.15, 1e-9);  // halfway between 0.2 and 0.1
  // A second ease built with the same step count must agree, so the jitter cannot come from a
  // fresh random draw.
  EXPECT_DOUBLE_EQ(Ease::Jittery(10)(0.37), ease(0.37));
}

}  // namespace
}  // namespace platform::tween
