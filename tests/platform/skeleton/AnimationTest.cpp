// Animation control: names and data, gotoAndStop by time and progress, stop and resume, play
// times through gotoAndPlay, unknown names, cross-fades and the tweening switch.
#include <gtest/gtest.h>

#include <numbers>

#include "Fixture.h"
#include "platform/core/Trace.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationEvent.h"

namespace platform::skeleton {
namespace {

// Each test moves a freshly built "Test/Body" through its animations and reads the result from the
// global x of the root bone. In "walk" that x runs evenly from 100 to 140 in one second, so a
// position tells the time the animation has reached: 110 means 0.25 s. Listeners added in SetUp
// collect the types of start, complete and loop-complete events in the order they arrive. Time
// moves only through AdvanceTime, which keeps the tests independent of the clock.
constexpr double PI = std::numbers::pi;

struct AnimationTest : ::testing::Test {
  void SetUp() override {
    armature = skeleton_test::FixtureFactory()->BuildArmature("Test/Body");
    for (const auto* type : {&AnimationEvent::START, &AnimationEvent::COMPLETE, &AnimationEvent::LOOP_COMPLETE})
      armature->AddEventListener(*type, [this](core::Event& e) { events.push_back(e.type); });
  }
  Animation& animation() { return armature->GetAnimation(); }
  double RootX() { return armature->GetBone("root")->global.x; }

  std::shared_ptr<Armature> armature;
  std::vector<std::string> events;
};

TEST_F(AnimationTest, NamesAndData) {
  EXPECT_EQ(animation().AnimationNames(), (std::vector<std::string>{"walk", "idle", "twice"}));
  auto walk = animation().GetAnimationData("walk");
  EXPECT_DOUBLE_EQ(walk->totalTime, 1);
  EXPECT_EQ(walk->events[2].name, "end");
}

TEST_F(AnimationTest, GotoAndStopByTimeAndProgress) {
  auto state = animation().GotoAndStop("walk", 0.25);
  ASSERT_NE(state, nullptr);
  // Read without an AdvanceTime in between: GotoAndStop has to put the pose in place before it
  // returns.
  EXPECT_NEAR(RootX(), 110, 1e-9);
  EXPECT_FALSE(animation().IsPlaying());
  armature->AdvanceTime(1);  // stopped: stays
  EXPECT_NEAR(RootX(), 110, 1e-9);
  animation().GotoAndStopByProgress("walk", 0.75);
  EXPECT_NEAR(RootX(), 130, 1e-9);
  EXPECT_NEAR(animation().LastAnimationState()->CurrentTime(), 0.75, 1e-12);
  animation().GotoAndStopByProgress("walk", 1);
  EXPECT_NEAR(RootX(), 140, 1e-9);
  EXPECT_TRUE(events.empty());
}

TEST_F(AnimationTest, StopAndPlayResume) {
  animation().GotoAndPlay("walk");
  armature->AdvanceTime(0.25);
  animation().Stop();
  armature->AdvanceTime(0.5);
  EXPECT_NEAR(RootX(), 110, 1e-9);
  animation().Play();
  armature->AdvanceTime(0.25);
  EXPECT_NEAR(RootX(), 120, 1e-9);
  // Reaches 1.5 s in a one-second animation that plays once, so it is complete and Play below has
  // to start over instead of resuming.
  armature->AdvanceTime(1);
  EXPECT_TRUE(animation().IsComplete());
  animation().Play();  // a complete animation plays again from its start
  armature->AdvanceTime(0.25);
  EXPECT_NEAR(RootX(), 110, 1e-9);
}

TEST_F(AnimationTest, PlayTimesGiveCompleteAndLoopComplete) {
  using V = std::vector<std::string>;
  struct Case {
    int playTimes;
    V expected;
  };
  const Case cases[] = {
      {1, V{"start", "complete"}},
      {2, V{"start", "loopComplete", "complete"}},
      {0, V{"start", "loopComplete", "loopComplete", "loopComplete"}},
  };
  for (const Case& c : cases) {
    // The listeners stay attached through the loop, so the list is emptied before the play call to
    // keep this case's "start" and drop the events of the case before.
    events.clear();
    animation().GotoAndPlay("walk", 0, -1, c.playTimes);
    // 35 steps of 0.1 s make 3.5 s. An endless walk (0) ends a loop at 1, 2 and 3 s; with 2 plays
    // the first end is a loop and the second the completion. Stopping half way through a second
    // keeps rounding in the summed steps from changing the counts.
    for (int i = 0; i < 35; ++i) armature->AdvanceTime(0.1);
    EXPECT_EQ(events, c.expected) << c.playTimes;
  }
}

TEST_F(AnimationTest, UnknownNameIsANoOpThatTracesOnce) {
  std::vector<std::string> lines;
  core::SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  animation().GotoAndPlay("walk");
  armature->AdvanceTime(0.5);
  EXPECT_EQ(animation().GotoAndPlay("fly"), nullptr);
  EXPECT_EQ(animation().GotoAndStop("fly", 0), nullptr);
  EXPECT_EQ(animation().GotoAndStopByProgress("fly", 0.5), nullptr);
  // Reset before the first ASSERT, which returns from the test on failure: the sink refers to the
  // local vector and must not outlive it.
  core::SetTraceSink({});
  EXPECT_EQ(animation().LastAnimationName(), "walk");
  EXPECT_TRUE(animation().IsPlaying());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("skeleton: armature \"Test/Body\" has no animation \"fly\""), std::string::npos);
}

TEST_F(AnimationTest, CrossFadeBlendsFromThePreviousPose) {
  animation().GotoAndStop("walk", 1.0);  // root x + 40
  animation().GotoAndPlay("idle", 0.4);
  armature->AdvanceTime(0.2);  // half of the fade: root offset x goes from 40 towards 0
  EXPECT_NEAR(RootX(), 120, 1e-9);
  armature->AdvanceTime(0.2);
  EXPECT_NEAR(RootX(), 100, 1e-9);
  // The animation's own fade-in time applies when none is given.
  animation().GotoAndStop("walk", 1.0);
  animation().GotoAndPlay("idle");  // 0.5 s
  armature->AdvanceTime(0.25);
  EXPECT_NEAR(RootX(), 120, 1e-9);
}

TEST_F(AnimationTest, TweeningSwitchHoldsKeyframes) {
  auto state = animation().GotoAndPlay("idle", 0);
  armature->AdvanceTime(0.5);  // halfway from 0 to 45 degrees, eased in and out
  auto arm = armature->GetBone("arm");
  // An ease that is symmetric in and out gives one half at the middle, so 22.5 of the 45 degrees
  // are added to the arm's setup angle of 90.
  EXPECT_NEAR(arm->global.rotation, PI / 2 + PI / 8, 1e-9);
  state->tweenEnabled = false;
  // The time does not move here, so the pose is marked as out of date and worked out again by an
  // advance of 0. Without tweening the value of the first keyframe, 0, holds.
  armature->InvalidateUpdate();
  armature->AdvanceTime(0);
  EXPECT_NEAR(arm->global.rotation, PI / 2, 1e-9);
  armature->AdvanceTime(0.6);  // past frame 10: its value holds
  EXPECT_NEAR(arm->global.rotation, PI / 2 + PI / 4, 1e-9);
}

}  // namespace
}  // namespace platform::skeleton
