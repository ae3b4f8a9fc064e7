// Tween stepping on plain objects: values over time, delay, repeat, yoyo, moving end values,
// callbacks with arguments and the dropped target.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::tween {
namespace {

// Steps single tweens by hand, without a juggler, and compares the animated value after each step
// with one worked out from the ease. The value lives in a Thing that the tween reaches only
// through a getter and a setter, so a test can change it between steps and see when the tween
// reads it. Callbacks write to captured locals, which shows how often and in what order they run.
struct Thing {
  double value = 0;
};

// Both functions share ownership of the Thing, so it lives at least as long as the accessor does.
PropertyAccessor ValueOf(const std::shared_ptr<Thing>& t) {
  return {[t] { return t->value; }, [t](double v) { t->value = v; }};
}

TEST(TweenTest, RunsLinearlyToTheEndAndCompletesOnce) {
  auto thing = std::make_shared<Thing>();
  Tween tween(2.0, Ease::Linear);
  tween.Animate("value", 10, ValueOf(thing));
  int completed = 0;
  // The 1 is bound now and handed to the callback as by, so the sum equals the number of
  // completions.
  tween.OnComplete([&completed](int by) { completed += by; }, 1);
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 2.5);
  tween.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(thing->value, 7.5);
  tween.AdvanceTime(5.0);
  EXPECT_DOUBLE_EQ(thing->value, 10);
  EXPECT_TRUE(tween.IsFinished());
  tween.AdvanceTime(1.0);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTest, DelayRepeatAndYoyo) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0, Ease::Linear);
  tween.Animate("value", 10, ValueOf(thing));
  tween.delay = 0.5;
  tween.repeatCount = 3;
  tween.reverse = true;
  std::vector<std::string> log;
  tween.onStart = [&] { log.push_back("start"); };
  tween.onRepeat = [&] { log.push_back("repeat"); };
  tween.onComplete = [&] { log.push_back("complete"); };

  // A step that exactly uses up the delay neither moves the value nor calls onStart; the start
  // belongs to the next step.
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 0);  // still in the delay
  EXPECT_TRUE(log.empty());
  const double expected[] = {5, 10, 5, 0, 5, 10};  // forward, backward, forward
  // Six half-second steps cover three cycles of one second. A step that ends on a cycle's boundary
  // shows the end of that cycle, 10 or 0, before the next one begins.
  for (double e : expected) {
    tween.AdvanceTime(0.5);
    EXPECT_DOUBLE_EQ(thing->value, e);
  }
  EXPECT_TRUE(tween.IsFinished());
  // Three cycles have two boundaries, hence two repeats; the last end reports complete instead.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "repeat", "repeat", "complete"}));
}

TEST(TweenTest, OneLargeStepCarriesOverIntoLaterCycles) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0, Ease::Linear);
  tween.Animate("value", 4, ValueOf(thing));
  tween.repeatCount = 2;
  int repeats = 0;
  tween.onRepeat = [&] { ++repeats; };
  // The first cycle takes 1.0 and the remaining 0.5 runs in the second: half of 4 is 2.
  tween.AdvanceTime(1.5);
  EXPECT_EQ(repeats, 1);
  EXPECT_DOUBLE_EQ(thing->value, 2);  // each cycle starts again from the start value
}

TEST(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0, Ease::Linear);
  tween.Animate("value", 10, ValueOf(thing));
  tween.delay = 1;
  tween.AdvanceTime(0.5);
  thing->value = 6;
  // Half of this step finishes the delay and half runs the tween, from 6 towards 10: 6 + 4 * 0.5 =
  // 8. A start value read in Animate would have been 0.
  tween.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(thing->value, 8);
}

TEST(TweenTest, EndValueFunctionIsReadAtEveryStep) {
  auto thing = std::make_shared<Thing>();
  double goal = 10;
  Tween tween(1.0, Ease::Linear);
  tween.AnimateTo(
      "value", [&] { return goal; }, ValueOf(thing));
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 5);
  // Changed between steps; an end value stored at the start would finish at 10.
  goal = 20;
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 20);  // ends exactly where the moving goal is
}

TEST(TweenTest, TheDefaultEaseIsTheQuadraticEaseOut) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0);
  tween.Animate("value", 10, ValueOf(thing));
  // The quadratic ease-out gives 0.75 at half time, so 7.5; a linear ease would give 5.
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 7.5);
}

TEST(TweenTest, EaseAndRoundingApply) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0, Ease::QuadIn);
  tween.Animate("value", 10, ValueOf(thing));
  tween.roundToInt = true;
  // The ease gives 0.25 here, so the value is 2.5 before rounding. Rounding half to even would
  // give 2.
  tween.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(thing->value, 3);  // 2.5 rounds half up
}

TEST(TweenTest, UnknownNameThrowsAndResolverNamesWork) {
  auto thing = std::make_shared<Thing>();
  Tween tween(1.0, Ease::Linear);
  // With neither an accessor nor a resolver the name cannot be found.
  EXPECT_THROW(tween.Animate("value", 1), std::invalid_argument);
  tween.SetResolver([thing](std::string_view name) -> std::optional<PropertyAccessor> {
    if (name == "value") return ValueOf(thing);
    return std::nullopt;
  });
  tween.Animate("value", 8);
  // The resolver answers nullopt for this name, which Animate turns into an exception; the
  // property added before it stays in place.
  EXPECT_THROW(tween.Animate("colour", 1), std::invalid_argument);
  EXPECT_EQ(tween.EndValue("value"), 8);
  tween.AdvanceTime(0.25);
  EXPECT_DOUBLE_EQ(thing->value, 2);
}

TEST(TweenTest, DisposedTargetIsNeverTouchedAgain) {
  auto thing = std::make_shared<Thing>();
  bool disposed = false;
  Tween tween(1.0, Ease::Linear);
  tween.Animate("value", 10, ValueOf(thing));
  // A raw pointer cannot tell whether its target has ended, so the function beside it is asked.
  tween.SetTarget(thing.get(), [&] { return !disposed; });
  int updates = 0, completes = 0;
  tween.onUpdate = [&] { ++updates; };
  tween.onComplete = [&] { ++completes; };
  tween.nextTween = std::make_shared<Tween>(1.0);
  tween.AdvanceTime(0.5);
  disposed = true;
  thing->value = -1;
  // Would pass the end of the tween, yet a target that is gone means no write, no update and no
  // completion.
  tween.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(thing->value, -1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(tween.IsFinished());
  // The chain ends with the target: the tween set as next must not be handed on.
  EXPECT_EQ(tween.Successor(), nullptr);
}

}  // namespace
}  // namespace platform::tween
