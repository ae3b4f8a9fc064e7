// Delayed calls: timing, arguments, repeats and a call that may not run any more.
#include <gtest/gtest.h>

#include <memory>

#include "platform/tween/DelayedCall.h"

namespace platform::tween {
namespace {

// Steps each DelayedCall by hand, so the time is just the sum of the AdvanceTime arguments, and
// counts the calls in a captured local.
TEST(DelayedCallTest, CallsOnceWhenTheDelayHasPassed) {
  int calls = 0;
  DelayedCall call([&] { ++calls; }, 1.0);
  call.AdvanceTime(0.6);
  EXPECT_EQ(calls, 0);
  call.AdvanceTime(0.4);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(call.IsFinished());
  call.AdvanceTime(5);
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCallTest, RepeatsTheGivenNumberOfTimesEvenInOneLongStep) {
  int calls = 0;
  DelayedCall call([&] { ++calls; }, 0.5);
  call.repeatCount = 3;
  // 1.2 covers the delays ending at 0.5 and 1.0, so two of the three calls run in this one step.
  call.AdvanceTime(1.2);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(call.IsFinished());
  call.AdvanceTime(10);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(call.IsFinished());
}

TEST(DelayedCallTest, ZeroDelayForeverCallsOncePerStep) {
  int calls = 0;
  DelayedCall call([&] { ++calls; }, 0);
  // 0 means no limit. With a zero delay as well, one call per step is what keeps a step from
  // looping without end.
  call.repeatCount = 0;
  call.AdvanceTime(0.016);
  call.AdvanceTime(0.016);
  EXPECT_EQ(calls, 2);
}

TEST(DelayedCallTest, NeverRunsWhenItsTargetIsGone) {
  int calls = 0;
  auto target = std::make_shared<int>(0);
  DelayedCall call([&] { ++calls; }, 0.5);
  call.SetTarget(target);
  // This must drop the last reference, so the call may hold its target only weakly.
  target.reset();
  call.AdvanceTime(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(call.IsFinished());
}

}  // namespace
}  // namespace platform::tween
