// A headless stage with one square target and a manual clock, for feeding synthetic touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/gesture/Gesture.h"

namespace platform::gesture {

class GestureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Clock::Install(clock);
    Gesture::SetScreenDensity(160, 1);  // slop: round(12.7) = 13 points
    box = std::make_shared<display::Sprite>();
    box->x = 100;
    box->y = 100;
    inner = std::make_shared<display::Quad>(200, 200);
    box->AddChild(inner);
    stage->AddChild(box);
  }
  void TearDown() override { core::Clock::Install(nullptr); }

  // Delivers one touch change now and moves the clock on by `ms` afterwards.
  void Touch(std::int64_t id, display::TouchPhase phase, double x, double y, double ms = 16) {
    touches.Enqueue(id, phase, x, y);
    touches.Advance();
    clock->Advance(ms);
  }

  std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
  std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(800, 600);
  display::TouchProcessor touches{*stage};
  std::shared_ptr<display::Sprite> box;
  std::shared_ptr<display::Quad> inner;
};

using Phase = display::TouchPhase;

}  // namespace platform::gesture
