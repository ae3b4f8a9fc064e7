// The juggler: chains, removal by target, owner and function, nested and paused jugglers, calls
// scheduled from calls, and display objects that were disposed mid-tween.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/display/Quad.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"

namespace platform::tween {
namespace {

// Drives a Juggler step by step and checks what it still holds and how far the animated values
// have come. Most tests animate a plain Thing through TweenOf, which registers the tween with the
// juggler, so a single AdvanceTime moves tweens and delayed calls together. Tweens leave the
// juggler by finishing, by removal, or because their target or owner has ended. The tests check
// the last case by stepping past the planned end and finding the value unchanged and the juggler
// empty. The display tests do the same with real quads, whose properties are found by name.
struct Thing {
  double value = 0;
};

// Makes a tween that is already in the juggler. The accessors hold the Thing weakly and do not
// check the lock, so the Thing must be alive whenever they run; callers keep their own reference.
std::shared_ptr<Tween> TweenOf(Juggler& j, const std::shared_ptr<Thing>& t, double time, double end) {
  auto tween = j.MakeTween(t.get(), {}, {}, time, Ease::Linear);
  std::weak_ptr<Thing> w = t;
  tween->Animate("value", end, {[w] { return w.lock()->value; }, [w](double v) { w.lock()->value = v; }});
  tween->SetTarget(t);
  return tween;
}

TEST(JugglerTest, ChainedTweensRunOneAfterTheOther) {
  Juggler juggler;
  auto a = std::make_shared<Thing>();
  auto first = TweenOf(juggler, a, 1, 10);
  // Built directly, not through the juggler, so it gets in only as the successor of the first
  // tween. It reads its start value when it begins, which is why it runs from 10 down to 0 and
  // stands at 5 halfway.
  auto second = std::make_shared<Tween>(1.0, Ease::Linear);
  second->Animate("value", 0, {[a] { return a->value; }, [a](double v) { a->value = v; }});
  first->nextTween = second;
  juggler.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(a->value, 10);
  EXPECT_TRUE(juggler.Contains(second.get()));
  EXPECT_FALSE(juggler.Contains(first.get()));
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, 5);
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, 0);
  EXPECT_EQ(juggler.Count(), 0u);
}

TEST(JugglerTest, RemovalByTargetOwnerAndFunction) {
  Juggler juggler;
  auto a = std::make_shared<Thing>();
  auto b = std::make_shared<Thing>();
  TweenOf(juggler, a, 1, 10);
  TweenOf(juggler, b, 1, 10);
  // Only the addresses of these two matter, as keys for removal; their values are never used.
  int owner = 0, other = 0;
  int ownedCalls = 0, keyedCalls = 0, otherKeyed = 0;
  juggler.DelayCall([&] { ++ownedCalls; }, 0.5)->SetOwner(&owner);
  juggler.DelayCallKeyed(
      &other, "Clear", [&] { ++keyedCalls; }, 0.5);
  // The same owner and name as the call before: one removal by that key must leave neither of
  // them.
  juggler.DelayCallKeyed(
      &other, "Clear", [&] { ++keyedCalls; }, 0.7);
  juggler.DelayCallKeyed(
      &other, "Keep", [&] { ++otherKeyed; }, 0.5);

  EXPECT_TRUE(juggler.ContainsTweens(a.get()));
  juggler.RemoveTweens(a.get());
  EXPECT_FALSE(juggler.ContainsTweens(a.get()));
  juggler.RemoveByOwner(&owner);
  EXPECT_TRUE(juggler.HasDelayedCalls(&other, "Clear"));
  juggler.RemoveDelayedCalls(&other, "Clear");
  EXPECT_FALSE(juggler.HasDelayedCalls(&other, "Clear"));

  // Long enough for every delay and tween above, so whatever had not been removed would show in
  // the counts and values.
  juggler.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(a->value, 0);
  EXPECT_DOUBLE_EQ(b->value, 10);
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(keyedCalls, 0);
  EXPECT_EQ(otherKeyed, 1);
}

TEST(JugglerTest, RemovingDuringAStepStopsTheOthersAtOnce) {
  Juggler juggler;
  auto a = std::make_shared<Thing>();
  auto tween = TweenOf(juggler, a, 1, 10);
  juggler.AdvanceTime(0.1);
  // a call registered later runs later in the same step; it removes the tween before its turn
  // next time, and removes itself from within its own call.
  std::shared_ptr<DelayedCall> self;
  self = juggler.DelayCall(
      [&] {
        juggler.RemoveTweens(a.get());
        // self is captured by reference because it is still empty when the lambda is made; it is
        // assigned before the step that runs the call.
        juggler.Remove(self.get());
      },
      0.1);
  juggler.AdvanceTime(0.1);
  double reached = a->value;
  // Had the tween stayed, this step would have moved the value by another 5.
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, reached);
  EXPECT_EQ(juggler.Count(), 0u);
  self.reset();
}

TEST(JugglerTest, DelayedCallInsideADelayedCallWaitsForItsOwnDelay) {
  Juggler juggler;
  std::vector<double> at;
  juggler.DelayCall(
      [&] {
        at.push_back(juggler.ElapsedTime());
        // The inner call is registered at 0.5 and so is due at 1.0, not in the step that created
        // it. Its bound argument 100 arrives as extra, which makes the second entry 1.0 + 100 =
        // 101.
        juggler.DelayCall([&](double extra) { at.push_back(juggler.ElapsedTime() + extra); }, 0.5, 100.0);
      },
      0.5);
  for (int i = 0; i < 10; ++i) juggler.AdvanceTime(0.25);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[0], 0.5);
  EXPECT_DOUBLE_EQ(at[1], 101.0);
}

TEST(JugglerTest, NestedPausedAndScaledJugglers) {
  Juggler root;
  auto inner = std::make_shared<Juggler>();
  root.Add(inner);
  // Adding the same juggler twice must keep one entry, or its tweens would be stepped twice.
  root.Add(inner);
  EXPECT_EQ(root.Count(), 1u);
  // root lives on the stack, so the pointer gets a deleter that does nothing. A juggler must
  // refuse to contain itself.
  EXPECT_THROW(root.Add(std::shared_ptr<Juggler>(&root, [](Juggler*) {})), std::invalid_argument);
  auto a = std::make_shared<Thing>();
  TweenOf(*inner, a, 1, 10);
  root.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, 5);
  inner->paused = true;
  // Time that passes during the pause is lost to the inner juggler, not made up later.
  root.AdvanceTime(0.25);
  EXPECT_DOUBLE_EQ(a->value, 5);
  inner->paused = false;
  inner->timeScale = 2;
  // 0.125 at double speed is 0.25 of inner time, which adds 2.5 to the 5 already reached.
  root.AdvanceTime(0.125);
  EXPECT_DOUBLE_EQ(a->value, 7.5);
}

TEST(JugglerTest, AnOwnerThatDiesTakesItsTweensAlong) {
  Juggler juggler;
  auto a = std::make_shared<Thing>();
  auto owner = std::make_shared<int>(1);
  TweenOf(juggler, a, 1, 10)->SetOwner(owner);
  juggler.AdvanceTime(0.5);
  // The Thing itself stays alive, so only the loss of the owner can stop the tween at 5.
  owner.reset();
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, 5);
  EXPECT_EQ(juggler.Count(), 0u);
}

TEST(JugglerTest, AnOwnerWhoseLifetimeEndsTakesItsTweensAndCallsAlong) {
  Juggler juggler;
  auto a = std::make_shared<Thing>();
  core::Lifetime life;
  int calls = 0;
  TweenOf(juggler, a, 1, 10)->SetOwner(life);
  // Due at 0.75, after the lifetime ends at 0.5 but within the second step, so it would run if the
  // owner did not count.
  juggler.DelayCall([&] { ++calls; }, 0.75)->SetOwner(life);
  juggler.AdvanceTime(0.5);
  life.End();
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(a->value, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(juggler.Count(), 0u);
}

TEST(JugglerTest, DisposedDisplayObjectIsNeverTouchedAgain) {
  Juggler juggler;
  auto quad = std::make_shared<display::Quad>(10, 10);
  auto tween = TweenDisplay(juggler, quad, 1.0, Ease::Linear);
  tween->MoveTo(100, 50).FadeTo(0);
  int completes = 0;
  tween->onComplete = [&] { ++completes; };
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(quad->x, 50);
  EXPECT_DOUBLE_EQ(quad->y, 25);
  EXPECT_DOUBLE_EQ(quad->alpha, 0.5);
  quad->Dispose();
  // A marker value: any later write by the tween would replace it. The quad is still referenced
  // here, so it is Dispose and not destruction that must stop the tween.
  quad->x = -7;
  juggler.AdvanceTime(1.0);
  EXPECT_DOUBLE_EQ(quad->x, -7);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(juggler.Count(), 0u);
}

TEST(JugglerTest, DisplayPropertiesByName) {
  Juggler juggler;
  auto quad = std::make_shared<display::Quad>(10, 20);
  auto tween = TweenDisplay(juggler, quad, 1.0, Ease::Linear);
  // "scale" sets both axes: from 1 to 3 it stands at 2 halfway, checked on scaleX, and the end is
  // checked on scaleY.
  tween->Animate("scale", 3).Animate("rotation", 1).Animate("pivotX", 5);
  EXPECT_THROW(tween->Animate("colour", 1), std::invalid_argument);
  // A quad of its own, because width is reached through scaleX, which "scale" also writes: 10 to
  // 40 wide means a scaleX of 4.
  auto wide = std::make_shared<display::Quad>(10, 20);
  TweenDisplay(juggler, wide, 1.0, Ease::Linear)->Animate("width", 40);
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(quad->scaleX, 2);
  EXPECT_DOUBLE_EQ(wide->Width(), 25);
  juggler.AdvanceTime(0.5);
  EXPECT_DOUBLE_EQ(quad->scaleY, 3);
  EXPECT_DOUBLE_EQ(quad->rotation, 1);
  EXPECT_DOUBLE_EQ(quad->pivotX, 5);
  EXPECT_DOUBLE_EQ(wide->Width(), 40);
  EXPECT_DOUBLE_EQ(wide->scaleX, 4);
}

}  // namespace
}  // namespace platform::tween
