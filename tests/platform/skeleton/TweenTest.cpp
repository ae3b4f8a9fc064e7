// Keyframe easing: named eases and Bezier curves at their ends and in between.
#include <gtest/gtest.h>

#include "platform/skeleton/Tween.h"

namespace platform::skeleton {
namespace {

TEST(TweenTest, EasesAtSamplePoints) {
  struct Case {
    Tween tween;
    double at;
    double expected;
  };
  const Case cases[] = {
      {{Tween::Kind::None, {}}, 0.7, 0},
      {{Tween::Kind::Linear, {}}, 0.3, 0.3},
      {{Tween::Kind::EaseIn, {}}, 0.5, 0.25},
      {{Tween::Kind::EaseOut, {}}, 0.5, 0.75},
      {{Tween::Kind::EaseInOut, {}}, 0.25, 0.125},
      {{Tween::Kind::EaseInOut, {}}, 0.75, 0.875},
      {{Tween::Kind::Curve, {0, 0, 1, 1}}, 0.4, 0.4},      // the straight curve
      {{Tween::Kind::Curve, {0.3, 0, 0.7, 1}}, 0.5, 0.5},  // symmetric
      {{Tween::Kind::Curve, {0.5, 0, 1, 0.5}}, 1.0, 1.0},
      {{Tween::Kind::Linear, {}}, 1.5, 1.0},  // clamped
  };
  for (const Case& c : cases) EXPECT_NEAR(c.tween.Apply(c.at), c.expected, 1e-6) << c.at;
  const Tween slowStart{Tween::Kind::Curve, {0.6, 0, 1, 1}};
  EXPECT_LT(slowStart.Apply(0.3), 0.1);
}

}  // namespace
}  // namespace platform::skeleton
