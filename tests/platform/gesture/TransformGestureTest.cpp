// Pan and pinch: centre offsets, the scale of two fingers spreading, no jump when a finger joins.
#include <cmath>

#include "GestureFixture.h"
#include "platform/gesture/TransformGesture.h"

namespace platform::gesture {
namespace {

using TransformGestureTest = GestureFixture;

struct Totals {
  double dx = 0, dy = 0, scale = 1, rotation = 0;
  int began = 0, changed = 0, ended = 0;
};

void Watch(TransformGesture& g, Totals& t) {
  auto add = [&t](core::Event& e) {
    auto& g = static_cast<GestureEvent&>(e);
    t.dx += g.offsetX;
    t.dy += g.offsetY;
    t.scale *= g.scale;
    t.rotation += g.rotation;
  };
  g.AddEventListener(GestureEvent::BEGAN, [&t, add](core::Event& e) {
    ++t.began;
    add(e);
  });
  g.AddEventListener(GestureEvent::CHANGED, [&t, add](core::Event& e) {
    ++t.changed;
    add(e);
  });
  g.AddEventListener(GestureEvent::ENDED, [&t](core::Event&) { ++t.ended; });
}

TEST_F(TransformGestureTest, PinchScalesByTheRatioOfFingerDistances) {
  TransformGesture g(box);
  Totals t;
  Watch(g, t);
  Touch(1, Phase::Began, 200, 200);
  Touch(2, Phase::Began, 280, 200);  // 80 apart
  Touch(2, Phase::Moved, 320, 200);  // 120 apart
  Touch(1, Phase::Moved, 160, 200);  // 160 apart
  Touch(1, Phase::Ended, 160, 200);
  Touch(2, Phase::Ended, 320, 200);
  EXPECT_NEAR(t.scale, 2.0, 1e-12);
  EXPECT_NEAR(t.dx, 0, 1e-12);  // the centre stayed at 240
  EXPECT_EQ(t.began, 1);
  EXPECT_EQ(t.changed, 1);
  EXPECT_EQ(t.ended, 1);
}

TEST_F(TransformGestureTest, PanAndRotationAndAFingerJoiningMidway) {
  TransformGesture g(box);
  Totals t;
  Watch(g, t);
  Touch(1, Phase::Began, 150, 150);
  Touch(1, Phase::Moved, 180, 150);  // one finger: pure pan of 30
  Touch(2, Phase::Began, 280, 150);  // joins: the centre jumps, the gesture does not
  Touch(2, Phase::Moved, 180, 250);  // a quarter turn around finger 1
  Touch(2, Phase::Ended, 180, 250);
  Touch(1, Phase::Ended, 180, 150);
  EXPECT_NEAR(t.dx, 30 + (180 - 230), 1e-9);  // the turn moved the centre from 230 to 180
  EXPECT_NEAR(t.dy, 50, 1e-9);
  EXPECT_NEAR(t.scale, 1, 1e-12);
  EXPECT_NEAR(t.rotation, M_PI / 2, 1e-12);
  EXPECT_EQ(t.ended, 1);
}

}  // namespace
}  // namespace platform::gesture
