// Taps on buttons: the time and slop limits, what hears no taps (invisible, untouchable,
// disabled, disposed), both modes, and disposal from inside the tap's own listener.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::buttons {
namespace {

using platform::display::TouchPhase;

// Drives buttons with synthetic touches on a real stage and a manual clock, and counts the taps
// they report. Button builds a target in either mode, Touch delivers one phase and then moves time
// on, and Tap joins two of them into a press and release. The tap counter and the current quad and
// holder are shared by these helpers, so a test that loops over cases resets the counter and takes
// the old holder off the stage. The last tests follow a button's lifetime when its own listener
// drops it.
class BaseButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Clock::Install(clock);
    platform::gesture::Gesture::SetScreenDensity(160, 1);  // slop: 4 x 13 = 52 points
  }
  void TearDown() override { platform::core::Clock::Install(nullptr); }

  // A 100 x 100 quad at 100, 100 on the stage, wrapped (or in place, inside `holder`).
  std::shared_ptr<BaseButton> Button(bool wrap) {
    // Each call replaces the fixture's quad and holder, but the stage keeps the previous holder
    // until the test removes it.
    quad = std::make_shared<platform::display::Quad>(100, 100);
    holder = std::make_shared<platform::display::Sprite>();
    stage->AddChild(holder);
    auto button = std::make_shared<BaseButton>(quad, wrap);
    // When wrapping, the button is the node in the display tree and carries the position. In
    // place, the quad stays a child of the holder and the button only listens to it.
    if (wrap) {
      holder->AddChild(button);
      button->x = button->y = 100;
    } else {
      holder->AddChild(quad);
      quad->x = quad->y = 100;
    }
    button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { ++taps; });
    return button;
  }

  // Time moves after the touch is delivered, so the value given with Began is how long the finger
  // stays down before Ended.
  void Touch(TouchPhase phase, double x, double y, double thenMs) {
    touches.Enqueue(0, phase, x, y);
    touches.Advance();
    clock->Advance(thenMs);
  }
  // The press lands in the middle of the quad, which spans 100 to 200 on both axes. The 16 ms
  // after the release separate one tap from the next.
  void Tap(double holdMs = 100, double moveX = 0) {
    Touch(TouchPhase::Began, 150, 150, holdMs);
    Touch(TouchPhase::Ended, 150 + moveX, 150, 16);
  }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(800, 600);
  // Takes a reference to the stage, so it must be declared after it.
  platform::display::TouchProcessor touches{*stage};
  std::shared_ptr<platform::display::Quad> quad;
  std::shared_ptr<platform::display::Sprite> holder;
  int taps = 0;
};

// Both limits are inclusive. A move of 52 points ends at x = 202, already outside the quad's edge
// at 200, and still counts: distance from the press decides, not the quad's bounds.
TEST_F(BaseButtonTest, TapsCountWithin1500MsAndFourSlops) {
  struct Case {
    const char* what;
    double holdMs, moveX;
    int expected;
  };
  const Case cases[] = {
      {"quick", 100, 0, 1},
      {"1500 ms", 1500, 0, 1},
      {"1501 ms", 1501, 0, 0},
      {"moved 52 points", 100, 52, 1},
      {"moved 53 points", 100, 53, 0},
  };
  for (bool wrap : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (wrap ? " wrapped" : " in place"));
      taps = 0;
      auto button = Button(wrap);
      Tap(c.holdMs, c.moveX);
      EXPECT_EQ(taps, c.expected);
      button->Dispose();
      // An old holder left on the stage would keep its quad under the same point as the next
      // case's.
      holder->RemoveFromParent();
    }
  }
}

TEST_F(BaseButtonTest, WhatCannotBeTouchedGetsNoTaps) {
  struct Case {
    const char* what;
    bool wrap;
    // Receives both the button and its quad, because in place the display's own flags decide, and
    // when wrapping the button's do.
    std::function<void(BaseButton&, platform::display::Quad&)> change;
    int expected;
  };
  const Case cases[] = {
      {"alpha 0 still taps", false, [](BaseButton&, platform::display::Quad& q) { q.alpha = 0; }, 1},
      {"invisible display", false, [](BaseButton&, platform::display::Quad& q) { q.visible = false; }, 0},
      {"untouchable display", false, [](BaseButton&, platform::display::Quad& q) { q.touchable = false; }, 0},
      {"untouchable wrapping button", true, [](BaseButton& b, platform::display::Quad&) { b.touchable = false; }, 0},
      {"invisible wrapping button", true, [](BaseButton& b, platform::display::Quad&) { b.visible = false; }, 0},
      {"disabled", true, [](BaseButton& b, platform::display::Quad&) { b.SetEnabled(false); }, 0},
      {"disposed", true, [](BaseButton& b, platform::display::Quad&) { b.Dispose(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    taps = 0;
    auto button = Button(c.wrap);
    c.change(*button, *quad);
    Tap();
    EXPECT_EQ(taps, c.expected);
    // For the "disposed" case this is a second Dispose, which must do no harm.
    button->Dispose();
    holder->RemoveFromParent();
  }
}

TEST_F(BaseButtonTest, AButtonMadeUntouchableAfterItsFirstTapSendsNoSecond) {
  auto button = Button(true);
  // The counting listener from Button is already attached, so the first tap is counted although
  // this one switches touch off.
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED,
                           [&](platform::core::Event&) { button->touchable = false; });
  Tap();
  Tap();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(button->Enabled() && button->touchable);
  button->Dispose();
}

TEST_F(BaseButtonTest, ModesPlaceTheDisplayAndDisposalReleasesIt) {
  auto wrapped = Button(true);
  EXPECT_EQ(quad->Parent(), wrapped.get());
  EXPECT_EQ(wrapped->display, quad);
  wrapped->Dispose();
  EXPECT_EQ(quad->Parent(), nullptr);
  EXPECT_TRUE(quad->IsDisposed());
  EXPECT_EQ(wrapped->display, nullptr);
  EXPECT_TRUE(wrapped->IsDisposed());
  wrapped->Dispose();  // idempotent

  auto inPlace = Button(false);
  EXPECT_EQ(quad->Parent(), holder.get());
  EXPECT_EQ(inPlace->NumChildren(), 0);
  // The button has no children and is not in the tree, so this tap can only reach it through the
  // quad.
  Tap();
  EXPECT_EQ(taps, 1);
  inPlace->Dispose();
  EXPECT_EQ(quad->Parent(), nullptr);
  Tap();
  EXPECT_EQ(taps, 1);
}

TEST_F(BaseButtonTest, AnOwnerMayDisposeAndDropTheButtonFromItsTapListener) {
  for (bool wrap : {true, false}) {
    taps = 0;
    std::shared_ptr<BaseButton> button = Button(wrap);
    // Watches the button's lifetime without prolonging it.
    std::weak_ptr<BaseButton> weak = button;
    button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) {
      button->Dispose();
      button.reset();
    });
    Tap();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button, nullptr);
    // Kept only until the touch was delivered everywhere; the next tap lets it go.
    auto next = Button(wrap);
    // Counts for the new button alone, taking taps from 1 to 2; the dropped one must not report
    // again.
    Tap();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(taps, 2);
    next->Dispose();
  }
}

TEST_F(BaseButtonTest, WithAFrameJugglerADroppedButtonGoesAtTheNextFrame) {
  // Must come before the touches, so that the juggler is hooked up when the button is dropped.
  harness::Harness h;
  platform::app::JugglerHookup hookup(h.App());
  // The harness has installed its own clock: this test's touches use it.
  auto own = std::make_shared<platform::display::Quad>(100, 100);
  auto button = std::make_shared<BaseButton>(own);
  stage->AddChild(button);
  std::weak_ptr<BaseButton> weak = button;
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) {
    button->Dispose();
    button.reset();
  });
  // The button sits at the stage's origin, so 50, 50 is the middle of its quad.
  touches.Enqueue(0, TouchPhase::Began, 50, 50);
  touches.Advance();
  touches.Enqueue(0, TouchPhase::Ended, 50, 50);
  touches.Advance();
  EXPECT_EQ(button, nullptr);
  // Still alive right after the release, although the test holds no reference; the frames stepped
  // below let it go without another tap.
  EXPECT_FALSE(weak.expired());
  h.Step(2, 16);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace vodurozarorezi::buttons
