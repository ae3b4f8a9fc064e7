// A headless stage with a manual clock: touches go through the touch processor and every frame
// advances the clock and sends enter-frame events.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace platform::controls {

class ControlsFixture : public ::testing::Test {
 protected:
  void SetUp() override { core::Clock::Install(clock); }
  void TearDown() override { core::Clock::Install(nullptr); }

  void Frame(double ms = 16) {
    clock->Advance(ms);
    touches.Advance();
    stage->AdvanceTime(ms);
  }
  void Frames(int n, double ms = 16) {
    for (int i = 0; i < n; ++i) Frame(ms);
  }
  void Touch(display::TouchPhase phase, double x, double y) { touches.Enqueue(0, phase, x, y); }
  // A finger from (x, y0) to (x, y1) in `moves` equal moves, one per frame of `ms`, then lifted.
  void Drag(double x0, double y0, double x1, double y1, int moves, double ms = 16) {
    Touch(display::TouchPhase::Began, x0, y0);
    Frame(ms);
    for (int i = 1; i <= moves; ++i) {
      Touch(display::TouchPhase::Moved, x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
      Frame(ms);
    }
    Touch(display::TouchPhase::Ended, x1, y1);
    Frame(ms);
  }

  std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
  std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(800, 600);
  display::TouchProcessor touches{*stage};
};

}  // namespace platform::controls
