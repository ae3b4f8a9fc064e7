// Touch targets, phases, bubbling, multi-touch and the switch that ignores input.
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"

namespace platform::display {
namespace {

// Feeds raw touches to a processor over a 200 x 100 stage and records what the listeners receive.
// Send queues one touch and advances at once, so its events have been delivered when it returns.
// The button lies at the origin of a group placed at x = 50, so the stage point (55, 5) hits it.
// Listeners append to a shared list in the order they run, the button before its group, so one
// change normally leaves two records, and the tests read them by index.
struct Seen {
  std::string where;
  TouchPhase phase;
  Point local;
};

class TouchProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = std::make_shared<Stage>(200, 100);
    group = std::make_shared<Sprite>();
    group->x = 50;
    button = std::make_shared<Quad>(20, 20);
    group->AddChild(button);
    stage->AddChild(group);
    processor = std::make_unique<TouchProcessor>(*stage);
    Listen(button, "button");
    Listen(group, "group");
  }
  void Listen(const std::shared_ptr<DisplayObject>& o, std::string where) {
    // The listener is stored on the object itself, so it captures a raw pointer; a captured
    // shared_ptr would form a cycle and the object would never be freed.
    DisplayObject* self = o.get();
    o->AddEventListener(TouchEvent::TOUCH, [this, self, where](core::Event& e) {
      auto& te = static_cast<TouchEvent&>(e);
      for (const Touch* t : te.GetTouches(self)) {
        // An event also carries touches that did not change; skipping them keeps the record counts
        // equal to the number of real changes.
        if (t->phase == TouchPhase::Stationary) continue;
        seen.push_back({where, t->phase, t->GetLocation(self)});
      }
    });
  }
  void Send(std::int64_t id, TouchPhase phase, double x, double y) {
    processor->Enqueue(id, phase, x, y);
    processor->Advance();
  }

  std::shared_ptr<Stage> stage;
  std::shared_ptr<Sprite> group;
  std::shared_ptr<Quad> button;
  // Declared after the stage it is built on, so it is destroyed before it.
  std::unique_ptr<TouchProcessor> processor;
  std::vector<Seen> seen;
};

TEST_F(TouchProcessorTest, TargetIsFixedAtBeganAndGetsTheEndWhereverItLifts) {
  Send(1, TouchPhase::Began, 55, 5);
  Send(1, TouchPhase::Moved, 150, 80);
  Send(1, TouchPhase::Ended, 190, 90);
  ASSERT_EQ(seen.size(), 6u) << "each change reaches the button and bubbles to its group";
  EXPECT_EQ(seen[0].where, "button");
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].local, (Point{5, 5}));
  EXPECT_EQ(seen[1].where, "group");
  EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
  // The group's offset gives 150 - 50 = 100. The point is far outside the 20 x 20 button, yet the
  // button still receives the move because the target was chosen at Began.
  EXPECT_EQ(seen[2].local, (Point{100, 80}));
  EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[4].where, "button");
  EXPECT_TRUE(processor->CurrentTouches().empty());
}

TEST_F(TouchProcessorTest, StopPropagationKeepsTheEventFromParents) {
  // This listener joins the recording one already on the button. Stopping propagation does not
  // undo the button's own record, but the group gets none.
  button->AddEventListener(TouchEvent::TOUCH, [](core::Event& e) { e.StopPropagation(); });
  Send(1, TouchPhase::Began, 55, 5);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].where, "button");
}

TEST_F(TouchProcessorTest, HitRulesChooseTheTarget) {
  button->alpha = 0;
  Send(1, TouchPhase::Began, 55, 5);
  Send(1, TouchPhase::Ended, 55, 5);
  EXPECT_EQ(seen.size(), 4u) << "alpha 0 still hits";
  seen.clear();
  // An untouchable group takes its children out of hit testing too, so the touch falls through to
  // the stage.
  group->touchable = false;
  stage->AddEventListener(TouchEvent::TOUCH, [this](core::Event& e) {
    if (e.Target() == stage.get()) seen.push_back({"stage", TouchPhase::Began, {}});
  });
  Send(2, TouchPhase::Began, 55, 5);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].where, "stage");
}

TEST_F(TouchProcessorTest, SecondFingerMakesOtherTouchesStationary) {
  auto other = std::make_shared<Quad>(20, 20);
  other->x = 150;
  stage->AddChild(other);
  std::vector<std::size_t> touchesPerEvent;
  std::vector<TouchPhase> firstPhases;
  other->AddEventListener(TouchEvent::TOUCH, [&](core::Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    touchesPerEvent.push_back(te.Touches().size());
    firstPhases.push_back(te.GetTouch(nullptr, std::nullopt, 1)->phase);
  });
  Send(1, TouchPhase::Began, 55, 5);
  Send(2, TouchPhase::Began, 155, 5);
  // The quad's single event lists both fingers. The first is Stationary because only the second
  // changed in this advance.
  EXPECT_EQ(touchesPerEvent, (std::vector<std::size_t>{2}));
  EXPECT_EQ(firstPhases, (std::vector<TouchPhase>{TouchPhase::Stationary}));
}

TEST_F(TouchProcessorTest, BeganAndEndedInOneAdvanceArriveInOrder) {
  // Both changes are queued for the same id before one advance. They must not be merged, or the
  // Began would be lost: records 0 and 1 are the Began, 2 and 3 the Ended.
  processor->Enqueue(1, TouchPhase::Began, 55, 5);
  processor->Enqueue(1, TouchPhase::Ended, 55, 5);
  processor->Advance();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
}

TEST_F(TouchProcessorTest, MovesOfATouchThatNeverBeganAreDropped) {
  Send(7, TouchPhase::Moved, 55, 5);
  Send(7, TouchPhase::Ended, 55, 5);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TouchProcessorTest, IgnoringInputEndsTouchesAndDropsNewOnes) {
  Send(1, TouchPhase::Began, 55, 5);
  // Switching input off delivers the Ended itself, with no further Advance, so the count goes from
  // 2 to 4. It stays there while touches are ignored and reaches 6 once a new one is accepted.
  processor->SetIgnoreInput(true);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  Send(2, TouchPhase::Began, 55, 5);
  EXPECT_EQ(seen.size(), 4u);
  processor->SetIgnoreInput(false);
  Send(3, TouchPhase::Began, 55, 5);
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(TouchProcessorTest, SimulatedSecondTouchMirrorsTheMouse) {
  processor->SetSimulateMultitouch(true);
  Send(0, TouchPhase::Began, 10, 20);
  ASSERT_EQ(processor->CurrentTouches().size(), 2u);
  const Touch& mirror = processor->CurrentTouches()[1];
  EXPECT_EQ(mirror.id, TouchProcessor::SIMULATED_ID);
  // The second touch is the first mirrored through the stage's centre: 200 - 10 = 190 and 100 - 20
  // = 80. Ending the real touch ends the mirrored one as well.
  EXPECT_EQ(mirror.globalX, 190);
  EXPECT_EQ(mirror.globalY, 80);
  Send(0, TouchPhase::Ended, 10, 20);
  EXPECT_TRUE(processor->CurrentTouches().empty());
}

TEST_F(TouchProcessorTest, DisposedTargetGetsNothingFurther) {
  Send(1, TouchPhase::Began, 55, 5);
  // Passing true also disposes the button. The records so far are then cleared, so the final check
  // covers only what follows, and the former parent must not receive the Ended either.
  button->RemoveFromParent(true);
  seen.clear();
  Send(1, TouchPhase::Ended, 55, 5);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace platform::display
