// The shared behaviour of recognizers: density, enabling, disposing, and plain touch events.
#include "GestureFixture.h"
#include "platform/display/TouchEvent.h"
#include "platform/gesture/Gesture.h"
#include "platform/gesture/TapGesture.h"

namespace platform::gesture {
namespace {

using GestureTest = GestureFixture;

// Exercises what recognizers have in common by sending scripted touches to the fixture's box and
// counting the events that come back. The slop is checked against screen density, and a recognizer
// is switched off, disposed and left without its target. The density is static state of Gesture,
// so the case that changes it sets the fixture's value again at the end.
TEST_F(GestureTest, SlopFollowsTheScreenDensity) {
  // The expected values round in pixels before dividing by the second number: 320 gives 25.4,
  // rounded to 25, and 25 / 2 is 12.5.
  const double cases[][3] = {{160, 1, 13}, {320, 2, 12.5}, {480, 3, 38.0 / 3}, {120, 1, 10}};
  for (const auto& c : cases) {
    Gesture::SetScreenDensity(c[0], c[1]);
    EXPECT_DOUBLE_EQ(Gesture::Slop(), c[2]) << c[0];
  }
  Gesture::SetScreenDensity(160, 1);
}

TEST_F(GestureTest, DisabledAndDisposedRecognizersIgnoreTouchesButTouchEventsStay) {
  TapGesture tap(box);
  int taps = 0, touchEvents = 0;
  tap.AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event&) { ++taps; });
  box->AddEventListener(display::TouchEvent::TOUCH, [&](core::Event&) { ++touchEvents; });

  tap.SetEnabled(false);
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Ended, 150, 150);
  EXPECT_EQ(taps, 0);
  tap.SetEnabled(true);
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Ended, 150, 150);
  EXPECT_EQ(taps, 1);
  tap.Dispose();
  tap.Dispose();
  EXPECT_EQ(tap.Target(), nullptr);
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Ended, 150, 150);
  EXPECT_EQ(taps, 1);
  // Three Began and Ended pairs make six events; the box's own listener does not depend on the
  // recognizer's state.
  EXPECT_EQ(touchEvents, 6);
}

TEST_F(GestureTest, AListenerMayDisposeTheRecognizerAndTheTargetMayDie) {
  auto tap = std::make_unique<TapGesture>(box);
  tap->AddEventListener(GestureEvent::RECOGNIZED, [&](core::Event&) { tap->Dispose(); });
  Touch(0, Phase::Began, 150, 150);
  Touch(0, Phase::Ended, 150, 150);
  EXPECT_TRUE(tap->IsDisposed());

  auto other = std::make_shared<display::Quad>(10, 10);
  TapGesture orphan(other);
  // This drops the only strong reference, so a null Target() shows that the recognizer does not
  // keep its target alive.
  other.reset();
  EXPECT_EQ(orphan.Target(), nullptr);
  orphan.Dispose();
}

}  // namespace
}  // namespace platform::gesture
