// Play-head movement: loop counts, the order of "start", frame events, "loopComplete" and
// "complete", long steps, stretching and setting the time.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/skeleton/AnimationState.h"

namespace platform::skeleton {
namespace {

// Checks how an AnimationState turns elapsed time into a play-head position and a list of passed
// events, using animations from the fixture data. Advance feeds in the steps and reduces the
// result to names: a frame event appears under its own name, such as "step", and the others under
// their type, such as "start". The events of all steps go into one list, so a sequence can be
// compared whether time went by in one step or in many.
std::vector<std::string> Advance(AnimationState& state, const std::vector<double>& steps) {
  std::vector<AnimationState::Passed> passed;
  for (double s : steps) state.Advance(s, passed);
  std::vector<std::string> names;
  for (const auto& p : passed) names.push_back(p.eventName && !p.eventName->empty() ? *p.eventName : *p.type);
  return names;
}

TEST(AnimationStateTest, EventSequencesByPlayTimesAndStep) {
  auto body = skeleton_test::FixtureData()->Armature("Test/Body");
  using V = std::vector<std::string>;
  struct Case {
    std::string animation;
    int playTimes;
    std::vector<double> steps;
    V expected;
  };
  // The first two rows cover the same single play in twelve steps of 0.1 s and in one of 5 s, and
  // must give the same events. A play count of 0 loops without end: 2.5 s is two full loops and
  // the "step" of a third. A count of -1 leaves it to the animation data, which gives "twice" two
  // plays. "loopComplete" separates plays, and the last play ends in "complete" instead.
  const Case cases[] = {
      {"walk", 1, std::vector<double>(12, 0.1), V{"start", "step", "kick", "end", "complete"}},
      {"walk", 1, {5.0}, V{"start", "step", "kick", "end", "complete"}},
      {"walk", 2, {5.0}, V{"start", "step", "kick", "end", "loopComplete", "step", "kick", "end", "complete"}},
      {"walk",
       2,
       {0.5, 0.5, 0.5, 0.5, 0.5},
       V{"start", "step", "kick", "end", "loopComplete", "step", "kick", "end", "complete"}},
      {"walk",
       0,
       {2.5},
       V{"start", "step", "kick", "end", "loopComplete", "step", "kick", "end", "loopComplete", "step"}},
      {"walk", 1, {0.2, 0.0, 0.1}, V{"start", "step"}},  // an event exactly at a step end fires once
      {"twice", -1, {1.0}, V{"start", "begin", "loopComplete", "begin", "complete"}},
  };
  for (const Case& c : cases) {
    // The duration of -1 keeps the animation's own length.
    AnimationState state(body->Animation(c.animation), c.playTimes, -1);
    EXPECT_EQ(Advance(state, c.steps), c.expected) << c.animation << " x" << c.playTimes;
  }
}

TEST(AnimationStateTest, CompletesAtTheEndAndStaysThere) {
  AnimationState state(skeleton_test::FixtureData()->Armature("Test/Body")->Animation("walk"), 2, -1);
  // One play of "walk" lasts 1 s, so 1.5 s is one finished play and a head at 0.5 in the second.
  Advance(state, {1.5});
  EXPECT_EQ(state.CurrentPlayTimes(), 1);
  EXPECT_NEAR(state.CurrentTime(), 0.5, 1e-12);
  EXPECT_TRUE(state.IsPlaying());
  // Only 0.5 s is left to play. The rest of the step is discarded, and the head rests at 1.0
  // instead of wrapping round to 0.
  Advance(state, {10});
  EXPECT_TRUE(state.IsComplete());
  EXPECT_FALSE(state.IsPlaying());
  EXPECT_DOUBLE_EQ(state.CurrentTime(), 1.0);
  // Further time passes no events once the state is complete, so "complete" is not repeated.
  EXPECT_TRUE(Advance(state, {1}).empty());
}

TEST(AnimationStateTest, EndlessLoopsSurviveHugeSteps) {
  AnimationState state(skeleton_test::FixtureData()->Armature("Test/Body")->Animation("walk"), 0, -1);
  // Ten million loops and a quarter of a second in one step: the head must land at 0.25, and the
  // last event must be the "step" of the loop then under way.
  const auto passed = Advance(state, {1e7 + 0.25});
  EXPECT_TRUE(state.IsPlaying());
  EXPECT_NEAR(state.CurrentTime(), 0.25, 1e-3);
  EXPECT_EQ(passed.back(), "step");
}

TEST(AnimationStateTest, DurationStretchesAndTimeCanBeSet) {
  // One second of data is stretched over 2 s, so it plays at half speed: a head at 1.0 corresponds
  // to 0.5 in the data.
  AnimationState state(skeleton_test::FixtureData()->Armature("Test/Body")->Animation("walk"), 1, 2.0);
  EXPECT_DOUBLE_EQ(state.TotalTime(), 2.0);
  Advance(state, {1.0});
  EXPECT_DOUBLE_EQ(state.CurrentTime(), 1.0);
  EXPECT_DOUBLE_EQ(state.DataTime(), 0.5);
  // A time beyond the end is held to the total of 2.0.
  state.SetCurrentTime(5);
  EXPECT_DOUBLE_EQ(state.CurrentTime(), 2.0);
  state.SetCurrentTime(0.1);
  EXPECT_EQ(Advance(state, {0.2}), std::vector<std::string>{});  // data time 0.05 to 0.15: before "step"
  // Data time now runs from 0.15 to 0.25 and crosses "step". Setting the time back did not send
  // "start" again.
  EXPECT_EQ(Advance(state, {0.2}), std::vector<std::string>{"step"});
}

}  // namespace
}  // namespace platform::skeleton
