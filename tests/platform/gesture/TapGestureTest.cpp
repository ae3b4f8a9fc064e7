// Taps: inside the time and the slop recognised once, outside not; two recognizers on one object.
#include "GestureFixture.h"
#include "platform/gesture/PanGesture.h"
#include "platform/gesture/TapGesture.h"

namespace platform::gesture {
namespace {

using TapGestureTest = GestureFixture;

// Feeds presses, moves and lifts to a tap recognizer on the box and counts the recognitions. The
// cases cover the limits of time and distance, touches on a child or outside the box, a second
// finger, and a pan recognizer on the same object. Timing comes from the manual clock, which moves
// on after each touch is delivered.
TEST_F(TapGestureTest, RecognisedOnlyWithinTimeAndSlop) {
  struct Case {
    const char* what;
    double holdMs;
    double moveX;
    double liftX;
    int expected;
  };
  // slop is 4 * 13 = 52 points; the time limit 1500 ms
  const Case cases[] = {
      {"quick and still", 100, 0, 0, 1},     {"just inside the time", 1500, 0, 0, 1},
      {"too long", 1501, 0, 0, 0},           {"wobbling inside the slop", 100, 50, 10, 1},
      {"moved out and back", 100, 60, 0, 0}, {"lifted outside the slop", 100, 0, 53, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TapGesture tap(box);
    int taps = 0;
    double atX = 0;
    tap.AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event& e) {
      ++taps;
      atX = static_cast<GestureEvent&>(e).locationX;
    });
    // The hold time passes after the press, so the lift arrives exactly holdMs later; the move
    // below adds 0 ms and leaves that sum intact.
    Touch(0, Phase::Began, 150, 150, c.holdMs);
    // Without a move the lift is the first sign of distance, so a lift 53 points away must fail on
    // its own.
    if (c.moveX != 0) Touch(0, Phase::Moved, 150 + c.moveX, 150, 0);
    Touch(0, Phase::Ended, 150 + c.liftX, 150);
    EXPECT_EQ(taps, c.expected);
    if (taps) {
      EXPECT_EQ(atX, 150 + c.liftX);
    }
  }
}

TEST_F(TapGestureTest, TouchOnAChildCountsAndTouchesElsewhereDoNot) {
  TapGesture tap(box);
  int taps = 0;
  tap.AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event&) { ++taps; });
  // The box covers 100 to 300 on both axes, so y = 290 is just inside.
  Touch(0, Phase::Began, 120, 290);  // on the inner quad
  Touch(0, Phase::Ended, 121, 290);
  Touch(0, Phase::Began, 50, 50);  // outside the box
  Touch(0, Phase::Ended, 50, 50);
  EXPECT_EQ(taps, 1);
}

TEST_F(TapGestureTest, ASecondFingerSpoilsTheTap) {
  TapGesture tap(box);
  int taps = 0;
  tap.AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event&) { ++taps; });
  Touch(1, Phase::Began, 150, 150);
  Touch(2, Phase::Began, 160, 160);
  Touch(1, Phase::Ended, 150, 150);
  Touch(2, Phase::Ended, 160, 160);
  EXPECT_EQ(taps, 0);
  // With both fingers up, a fresh single touch must count again; the spoiled state may not outlive
  // its touches.
  Touch(1, Phase::Began, 150, 150);
  Touch(1, Phase::Ended, 150, 150);
  EXPECT_EQ(taps, 1);
}

TEST_F(TapGestureTest, TwoRecognizersOnOneObjectEachSeeTheirGesture) {
  TapGesture tap(box);
  PanGesture pan(box);
  int taps = 0, drags = 0;
  tap.AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event&) { ++taps; });
  pan.AddEventListener(GestureEvent::BEGAN, [&](core::Event&) { ++drags; });
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Ended, 151, 150);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(drags, 0);
  Touch(0, Phase::Began, 150, 150);
  // A move of 100 is beyond the pan's slop of 13 and the tap's 52, so the drag begins and the tap
  // fails.
  Touch(0, Phase::Moved, 250, 150);
  Touch(0, Phase::Ended, 250, 150);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(drags, 1);
}

}  // namespace
}  // namespace platform::gesture
