// Drags: began after the slop, offsets per move, ended on lift; the touch stays with the target.
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "platform/gesture/PanGesture.h"

namespace platform::gesture {
namespace {

using PanGestureTest = GestureFixture;

// Records the type and offsets of the events a pan sends and compares them with a scripted drag.
// One listener body serves the three event types, so the order in the vector is the order of
// dispatch. A second case stays within the slop and expects silence.
struct Seen {
  std::string type;
  double dx, dy;
};

TEST_F(PanGestureTest, OffsetsAddUpToTheMovementEvenOutsideTheTarget) {
  PanGesture pan(box);
  std::vector<Seen> seen;
  for (const auto* type : {&GestureEvent::BEGAN, &GestureEvent::CHANGED, &GestureEvent::ENDED}) {
    pan.AddEventListener(*type, [&](core::Event& e) {
      auto& g = static_cast<GestureEvent&>(e);
      seen.push_back({g.type, g.offsetX, g.offsetY});
    });
  }
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Moved, 155, 150);  // inside the slop of 13: nothing yet
  EXPECT_TRUE(seen.empty());
  Touch(0, Phase::Moved, 170, 160);
  Touch(0, Phase::Moved, 600, 500);  // far outside the box: still ours
  Touch(0, Phase::Ended, 590, 500);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, GestureEvent::BEGAN);
  // The first offset runs from the touch-down point, not from the edge of the slop: 170 - 150 = 20
  // and 160 - 150 = 10.
  EXPECT_DOUBLE_EQ(seen[0].dx, 20);
  EXPECT_DOUBLE_EQ(seen[0].dy, 10);
  EXPECT_EQ(seen[1].type, GestureEvent::CHANGED);
  EXPECT_DOUBLE_EQ(seen[1].dx, 430);
  EXPECT_EQ(seen[2].type, GestureEvent::ENDED);
  EXPECT_DOUBLE_EQ(seen[2].dx, -10);
  // The offsets sum to the lift position minus the start: 20 + 430 - 10 = 440, which is 590 - 150.
  EXPECT_DOUBLE_EQ(pan.TotalOffsetX(), 440);
  EXPECT_DOUBLE_EQ(pan.TotalOffsetY(), 350);
  EXPECT_EQ(pan.State(), GestureState::Idle);
}

TEST_F(PanGestureTest, AFingerThatNeverLeavesTheSlopSendsNothing) {
  PanGesture pan(box);
  int events = 0;
  for (const auto* type : {&GestureEvent::BEGAN, &GestureEvent::CHANGED, &GestureEvent::ENDED})
    pan.AddEventListener(*type, [&](core::Event&) { ++events; });
  Touch(0, Phase::Began, 150, 150);
  // Ten points are still below the slop of 13.
  Touch(0, Phase::Moved, 160, 150);
  Touch(0, Phase::Ended, 160, 150);
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace platform::gesture
