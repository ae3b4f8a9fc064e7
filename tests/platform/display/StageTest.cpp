// Enter-frame delivery and the stage's size.
#include <gtest/gtest.h>

#include "platform/core/FrameEvent.h"
#include "platform/display/DisplayEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {

// Drives a stage by hand: AdvanceTime delivers the enter-frame event to an attached object, and
// SetStageSize sends a resize event only when the size differs. The listeners write into locals
// captured by reference, which the assertions then read.
TEST(StageTest, EnterFrameReachesListenersOnTheStageOnly) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto on = std::make_shared<Quad>(1, 1), off = std::make_shared<Quad>(1, 1);
  stage->AddChild(on);
  double passed = 0;
  int offCalls = 0;
  on->AddEventListener(DisplayEvent::ENTER_FRAME, [&](core::Event& e) {
    passed += static_cast<core::FrameEvent&>(e).passedMs;
    on->RemoveFromParent();  // removing mid-pass is allowed
  });
  off->AddEventListener(DisplayEvent::ENTER_FRAME, [&](core::Event&) { ++offCalls; });
  stage->AdvanceTime(16);
  stage->AdvanceTime(16);
  // Two advances of 16 ms ran, but the listener detached its quad during the first, so the sum is
  // 16 and not 32.
  EXPECT_EQ(passed, 16);
  EXPECT_EQ(offCalls, 0);
}

TEST(StageTest, ResizeIsSentOnceForAChange) {
  Stage stage(100, 50);
  int resizes = 0;
  stage.AddEventListener(DisplayEvent::RESIZE, [&](core::Event&) { ++resizes; });
  stage.SetStageSize(100, 50);
  stage.SetStageSize(200, 50);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(stage.StageWidth(), 200);
}

}  // namespace
}  // namespace platform::display
