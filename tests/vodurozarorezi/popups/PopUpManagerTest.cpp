// The pop-up manager: the scale and centring rules, shades, event order, animations, removal of
// all pop-ups, and a new stack taking over a fading shade.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PopUpFixture.h"
#include "vodurozarorezi/events/FlashPopUpEvent.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::popups {
namespace {

using popups_test::Log;
using popups_test::PopUpTest;

// Checks the sizing arithmetic alone, for a 600 x 400 pop-up on a 711 x 400 stage. At k 1 the
// scale is 0.5. At k 2 the stage height less the padding decides: (400 - 2 x 10) / 400 = 0.95. A
// real height of 500 makes that 380 / 500 = 0.76 and shifts by (500 - 400) / 2 = 50; at k 1 it
// changes nothing, since 500 x 0.5 fits already.
TEST(PopUpScaleRuleTest, WorkedValues) {
  struct Case {
    double k, realHeight, scale, shift;
  } cases[] = {
      {1, 0, 0.5, 0},
      {2, 0, 0.95, 0},
      {2, 500, 0.76, 50},
      {1, 500, 0.5, 0},
  };
  for (const auto& c : cases) {
    PopUpOptions o;
    // Set explicitly because this test has no fixture to fix the device scale, which the default
    // padding follows.
    o.Padding = 10;
    o.ResizeScaleRatio = c.k;
    o.RealHeight = c.realHeight;
    const auto fit = PopUpManager::ScaleToScreen(o, 600, 400, 711, 400, 1);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << "k " << c.k << " real height " << c.realHeight;
    EXPECT_DOUBLE_EQ(fit.shift, c.shift) << "k " << c.k << " real height " << c.realHeight;
  }
}

// The same rules seen through AddPopUp. The pivot goes to the middle of the unscaled pop-up and
// the position to the middle of the stage; y then moves down by the shift times the scale, 200 +
// 50 x 0.76 = 238.
TEST_F(PopUpTest, ResizesAndCentresByTheRules) {
  struct Case {
    double w, h;
    double k;
    double realHeight;
    double scale, y;
  } cases[] = {
      {600, 400, 1, 0, 0.5, 200},
      {600, 400, 2, 500, 0.76, 238},
      {300, 200, 2, 0, 1, 200},     // fits the stage less the padding: unchanged
      {300, 500, 2, 0, 0.76, 200},  // taller: its height becomes 400 - 2 x 10
  };
  for (const auto& c : cases) {
    auto popup = Make("p", c.w, c.h);
    auto o = NoAnimation();
    o->ResizeScaleRatio = c.k;
    o->RealHeight = c.realHeight;
    o->Width = c.w;
    o->Height = c.h;
    PopUpManager::AddPopUp(popup, o);
    EXPECT_DOUBLE_EQ(popup->scaleX, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(popup->scaleY, c.scale);
    EXPECT_DOUBLE_EQ(popup->x, 711.0 / 2);
    EXPECT_DOUBLE_EQ(popup->y, c.y);
    EXPECT_DOUBLE_EQ(popup->pivotX, c.w / 2);
    EXPECT_DOUBLE_EQ(popup->pivotY, c.h / 2);
    // Empties the stack, so each case opens as the first pop-up.
    PopUpManager::RemovePopUp(popup);
  }
}

// A width without a height counts as no size at all, and the pop-up's own 800 x 100 is used. The
// pivot shows it: 400 is half of 800, where the given width would have led to 150.
TEST_F(PopUpTest, WithoutBothSizesThePopUpMeasuresItself) {
  auto popup = Make("p", 800, 100);
  auto o = NoAnimation();
  o->Width = 300;  // Height 0: not used
  o->ResizeScaleRatio = 1;
  PopUpManager::AddPopUp(popup, o);
  // maxW = (200 + 400) x 1 = 600, maxH = 50: scale min(600 / 800, 50 / 100) = 0.5
  EXPECT_DOUBLE_EQ(popup->scaleX, 0.5);
  EXPECT_DOUBLE_EQ(popup->pivotX, 400);
  EXPECT_DOUBLE_EQ(popup->pivotY, 50);
}

// The padding is read from the device scale when the options are constructed, 10 points for each
// unit of scale.
TEST_F(PopUpTest, DefaultPaddingFollowsTheDeviceScale) {
  PopUpOptions::SetDeviceScale(2);
  EXPECT_DOUBLE_EQ(PopUpOptions().Padding, 20);
  PopUpOptions::SetDeviceScale(1);
  EXPECT_DOUBLE_EQ(PopUpOptions().Padding, 10);
}

// From back to front the layer holds the shared shade, the first pop-up, the second one's private
// shade and the second pop-up. A private shade sits directly under its owner, so it also covers
// the pop-ups below.
TEST_F(PopUpTest, OneSharedShadeBeneathTheFirstModalPopUp) {
  auto first = Make("a");
  auto second = Make("b");
  PopUpManager::AddPopUp(first, NoAnimation());
  auto over = NoAnimation();
  // Modal concerns the shared shade and PrivateModeal the pop-up's own, so the two are switched
  // separately.
  over->Modal = false;
  over->PrivateModeal = true;
  over->PrivateModealAlpha = 0.3;
  PopUpManager::AddPopUp(second, over);
  auto shade = PopUpManager::SharedShade();
  ASSERT_EQ(layer->NumChildren(), 4);
  EXPECT_EQ(IndexOf(shade.get()), 0);
  EXPECT_EQ(IndexOf(first.get()), 1);
  EXPECT_EQ(IndexOf(over->privateModalObject.get()), 2);
  EXPECT_EQ(IndexOf(second.get()), 3);
  // No alpha was set in the options, so this is the default, reached at once because nothing is
  // animated.
  EXPECT_DOUBLE_EQ(shade->alpha, 0.5);
  EXPECT_DOUBLE_EQ(shade->QuadWidth(), 711);
  EXPECT_DOUBLE_EQ(shade->QuadHeight(), 400);
  EXPECT_DOUBLE_EQ(over->privateModalObject->alpha, 0.3);
  EXPECT_EQ(over->privateModalObject->Color(), 0x000000u);

  PopUpManager::RemovePopUp(second);
  EXPECT_EQ(over->privateModalObject, nullptr) << "the private shade lives as long as its pop-up";
  EXPECT_EQ(layer->NumChildren(), 2);

  auto modalAgain = Make("c");
  PopUpManager::AddPopUp(modalAgain, NoAnimation());
  EXPECT_EQ(IndexOf(shade.get()), 0) << "a later modal pop-up does not move the shade";
}

// The first pop-up of a stack decides about the shared shade. The second one is modal, yet the
// shade stays off the layer; the shade object itself exists all the same.
TEST_F(PopUpTest, AStackWhoseFirstPopUpIsNotModalHasNoShade) {
  auto o = NoAnimation();
  o->Modal = false;
  PopUpManager::AddPopUp(Make("a"), o);
  PopUpManager::AddPopUp(Make("b"), NoAnimation());
  EXPECT_EQ(PopUpManager::SharedShade()->Parent(), nullptr);
  EXPECT_EQ(layer->NumChildren(), 2);
}

TEST_F(PopUpTest, EventsComeInTheOrderCallersRelyOn) {
  // Added before the listeners below, so the manager's event is logged ahead of "empty at close":
  // listeners run in the order they were added.
  ListenToManager();
  auto popup = Make("p");
  PopUpManager::addEventListener("popup_before_open", [&](platform::core::Event&) {
    const auto* all = PopUpManager::AllPopUp();
    // The list pointer is null until the manager is first used, so both null and an empty list are
    // accepted here.
    EXPECT_TRUE(!all || all->empty()) << "nothing of AddPopUp has happened yet";
    EXPECT_EQ(popup->Parent(), nullptr);
  });
  PopUpManager::addEventListener("popup_close", [&](platform::core::Event&) {
    EXPECT_TRUE(PopUpManager::AllPopUp()->empty()) << "the removed pop-up is already out of the list";
    log->push_back("empty at close");
  });
  PopUpManager::AddPopUp(popup);
  EXPECT_EQ(*log, (Log{"popup_before_open", "popup_open"})) << "popup_open comes at once";
  ASSERT_EQ(PopUpManager::AllPopUp()->size(), 1u);
  EXPECT_EQ(PopUpManager::CurrentPopUp(), popup);

  PopUpManager::RemovePopUp(popup, [&] { log->push_back("callback"); });
  EXPECT_TRUE(PopUpManager::AllPopUp()->empty()) << "out of the list at once";
  EXPECT_EQ(popup->Parent(), layer.get()) << "still shown while it shrinks";
  // Still only the two opening events: the callback and popup_close wait for the closing
  // animation.
  EXPECT_EQ(log->size(), 2u);
  // Eleven frames of 50 ms carry the closing animation past its end.
  Seconds(0.55);
  EXPECT_EQ(*log, (Log{"popup_before_open", "popup_open", "callback", "popup_close", "empty at close"}));
  EXPECT_EQ(popup->Parent(), nullptr);
  EXPECT_EQ(PopUpManager::CurrentPopUp(), nullptr);
}

// Without animation the whole sequence runs inside RemovePopUp, in the same order as with one: the
// callback first, then popup_close. The shade is detached in that call too.
TEST_F(PopUpTest, WithoutAnimationOpenAndCloseComeInTheSameCall) {
  ListenToManager();
  auto popup = Make("p");
  PopUpManager::AddPopUp(popup, NoAnimation());
  EXPECT_DOUBLE_EQ(popup->scaleX, 1);
  PopUpManager::RemovePopUp(popup, [&] { log->push_back("callback"); });
  EXPECT_EQ(*log, (Log{"popup_before_open", "popup_open", "callback", "popup_close"}));
  EXPECT_EQ(popup->Parent(), nullptr);
  EXPECT_EQ(PopUpManager::SharedShade()->Parent(), nullptr);
  EXPECT_FALSE(popup->IsDisposed()) << "RemovePopUp never disposes";
}

TEST_F(PopUpTest, ScaleUpGrowsFromFourFifthsAndShrinksBack) {
  auto popup = Make("p");
  PopUpManager::AddPopUp(popup);
  EXPECT_DOUBLE_EQ(popup->scaleX, 0.8);
  Seconds(0.25);
  EXPECT_GT(popup->scaleX, 0.8);
  EXPECT_LT(popup->scaleX, 1);
  Seconds(0.3);
  EXPECT_DOUBLE_EQ(popup->scaleX, 1);
  EXPECT_DOUBLE_EQ(popup->scaleY, 1);
  PopUpManager::RemovePopUp(popup);
  Seconds(0.55);
  EXPECT_DOUBLE_EQ(popup->scaleX, 0.8);
  EXPECT_DOUBLE_EQ(popup->scaleY, 0.8);
}

TEST_F(PopUpTest, RemovingTheLastPopUpFadesTheShadeAndDetachesItAtTheEnd) {
  auto popup = Make("p");
  PopUpManager::AddPopUp(popup);
  // Lets the opening finish, so the fade below starts from the full alpha of 0.5.
  Seconds(0.6);
  auto shade = PopUpManager::SharedShade();
  PopUpManager::RemovePopUp(popup);
  Seconds(0.25);
  EXPECT_GT(shade->alpha, 0);
  EXPECT_LT(shade->alpha, 0.5);
  // The shade has to stay on the layer during the fade, or it would vanish at once instead of
  // fading.
  EXPECT_EQ(shade->Parent(), layer.get());
  Seconds(0.3);
  EXPECT_DOUBLE_EQ(shade->alpha, 0);
  EXPECT_EQ(shade->Parent(), nullptr);
}

// The shade is one shared object, so a fade left over from the old stack would pull the new
// stack's alpha down to 0 and then detach it. Opening the next pop-up must end that fade.
TEST_F(PopUpTest, ANewStackTakesOverAFadingShade) {
  auto first = Make("a");
  PopUpManager::AddPopUp(first);
  Seconds(0.6);
  PopUpManager::RemovePopUp(first);
  Seconds(0.2);
  auto next = Make("b");
  auto o = std::make_shared<PopUpOptions>();
  o->ModalAlpha = 0.7;
  PopUpManager::AddPopUp(next, o);
  // Long enough for the old fade, interrupted after 0.2 s, to have run out if it were still
  // active.
  Seconds(1);
  auto shade = PopUpManager::SharedShade();
  EXPECT_DOUBLE_EQ(shade->alpha, 0.7) << "the old fade no longer drives the new shade";
  EXPECT_EQ(shade->Parent(), layer.get());
  EXPECT_LT(IndexOf(shade.get()), IndexOf(next.get()));
}

// The counterpart for a new stack that wants no shade: the fading one must leave the layer, not
// merely stop changing.
TEST_F(PopUpTest, ANonModalStackDropsAShadeThatWasStillFading) {
  auto first = Make("a");
  PopUpManager::AddPopUp(first);
  PopUpManager::RemovePopUp(first);
  Seconds(0.2);
  auto o = std::make_shared<PopUpOptions>();
  o->Modal = false;
  PopUpManager::AddPopUp(Make("b"), o);
  Seconds(1);
  EXPECT_EQ(PopUpManager::SharedShade()->Parent(), nullptr) << "an invisible shade would still catch touches";
}

// Only the removed pop-up leaves, with its own popup_close. The shade would fade only if the stack
// were empty, and the top pop-up still needs it.
TEST_F(PopUpTest, RemovingAPopUpBelowTheTopKeepsTheTopCurrent) {
  ListenToManager();
  auto bottom = Make("a");
  auto top = Make("b");
  PopUpManager::AddPopUp(bottom);
  PopUpManager::AddPopUp(top);
  PopUpManager::RemovePopUp(bottom);
  EXPECT_EQ(PopUpManager::CurrentPopUp(), top);
  ASSERT_EQ(PopUpManager::AllPopUp()->size(), 1u);
  Seconds(0.55);
  EXPECT_EQ(bottom->Parent(), nullptr);
  EXPECT_EQ(PopUpManager::SharedShade()->Parent(), layer.get()) << "the stack is not empty";
  EXPECT_EQ(log->back(), "popup_close");
}

// Three removals, of which just the middle one finds the pop-up on the stack. The first comes
// before it was added and the last after it has gone; neither runs its callback or sends
// popup_close.
TEST_F(PopUpTest, RemovingWhatIsNotOnTheStackDoesNothing) {
  ListenToManager();
  auto popup = Make("p");
  int calls = 0;
  PopUpManager::RemovePopUp(popup, [&] { ++calls; });
  PopUpManager::AddPopUp(popup, NoAnimation());
  PopUpManager::RemovePopUp(popup, [&] { ++calls; });
  PopUpManager::RemovePopUp(popup, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(*log, (Log{"popup_before_open", "popup_open", "popup_close"}));
}

// The three pop-ups differ on purpose: a is plain, b has a private shade and c has a finish
// callback, and their opening animations are still running when all are removed.
TEST_F(PopUpTest, RemoveAllForceClosesAndDisposesBottomFirstWithoutEvents) {
  PopUpManager::RemoveAllPopUps();  // never used: nothing happens
  // Removing all on an unused manager does not create the list; after use it is empty rather than
  // null, as checked further down.
  EXPECT_EQ(PopUpManager::AllPopUp(), nullptr);
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  PopUpManager::AddPopUp(a);
  auto privateOptions = std::make_shared<PopUpOptions>();
  privateOptions->Modal = false;
  privateOptions->PrivateModeal = true;
  PopUpManager::AddPopUp(b, privateOptions);
  int finished = 0;
  auto cOptions = std::make_shared<PopUpOptions>();
  cOptions->CallOnFinish = [&] { ++finished; };
  PopUpManager::AddPopUp(c, cOptions);
  // Listening starts only now, so the opening events stay out of the log and a popup_close sent by
  // the removal would show up in it.
  ListenToManager();
  PopUpManager::RemoveAllPopUps();
  EXPECT_EQ(*log, (Log{"a.ForceClose", "a.Dispose", "b.ForceClose", "b.Dispose", "c.ForceClose", "c.Dispose"}));
  EXPECT_EQ(layer->NumChildren(), 0) << "shade, private shade and pop-ups are gone at once";
  EXPECT_EQ(privateOptions->privateModalObject, nullptr);
  EXPECT_TRUE(PopUpManager::AllPopUp()->empty());
  EXPECT_EQ(PopUpManager::CurrentPopUp(), nullptr);
  // Gives a leftover tween the time to call CallOnFinish or add to the log; neither may happen.
  Seconds(1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(log->size(), 6u);
  // With the stack empty a second call must not close or dispose the pop-ups again.
  PopUpManager::RemoveAllPopUps();
  EXPECT_EQ(log->size(), 6u);
}

// A tap on either shade concerns the current pop-up, whose ModalCloseOnTap decides. The first tap
// closes the top one; the same point then hits the shared shade, as the private one has gone with
// its owner.
TEST_F(PopUpTest, ATapOnAShadeClosesTheCurrentPopUpWhenItAsks) {
  ListenToManager();
  auto bottom = Make("a", 100, 100);
  auto top = Make("b", 100, 100);
  int finished = 0;
  auto o = NoAnimation();
  PopUpManager::AddPopUp(bottom, o);
  auto closing = NoAnimation();
  closing->Modal = false;
  closing->PrivateModeal = true;
  closing->ModalCloseOnTap = true;
  closing->CallOnFinish = [&] {
    ++finished;
    log->push_back("finish");
  };
  PopUpManager::AddPopUp(top, closing);
  // Drops the opening events, so the log shows only what the tap causes.
  log->clear();
  h.Tap(20, 20);  // the private shade, far from both pop-ups
  // Two frames let the tap reach the stage before the result is read.
  h.Step(2, 16);
  // CallOnFinish runs ahead of popup_close, in the same order as a callback passed to RemovePopUp.
  EXPECT_EQ(*log, (Log{"finish", "popup_close"}));
  EXPECT_EQ(PopUpManager::CurrentPopUp(), bottom);
  log->clear();
  h.Tap(20, 20);  // now the shared shade; the bottom pop-up does not ask to close
  h.Step(2, 16);
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(PopUpManager::CurrentPopUp(), bottom);
  EXPECT_EQ(finished, 1);
}

// The throwing listener is added first, so the second one counts only if the exception is
// contained for each listener. Likewise a throwing callback must not keep the removal from sending
// popup_close and detaching the pop-up.
TEST_F(PopUpTest, AThrowingListenerOrCallbackStopsNothing) {
  int later = 0;
  PopUpManager::addEventListener("popup_open", [](platform::core::Event&) { throw std::runtime_error("boom"); });
  PopUpManager::addEventListener("popup_open", [&](platform::core::Event&) { ++later; });
  PopUpManager::addEventListener("popup_close", [&](platform::core::Event&) { ++later; });
  auto popup = Make("p");
  PopUpManager::AddPopUp(popup, NoAnimation());
  EXPECT_EQ(later, 1);
  PopUpManager::RemovePopUp(popup, [] { throw std::runtime_error("callback"); });
  EXPECT_EQ(later, 2) << "popup_close still comes after a throwing callback";
  EXPECT_EQ(popup->Parent(), nullptr);
}

// Bare satisfies the interface but has nothing to put on the layer, so AddPopUp reports it with an
// exception.
TEST_F(PopUpTest, APopUpMustBeADisplayObject) {
  struct Bare : IPopUp {
    void Dispose() override {}
    void ForceClose() override {}
  };
  EXPECT_THROW(PopUpManager::AddPopUp(std::make_shared<Bare>()), std::invalid_argument);
}

// Values that count as false are replaced by a bool false, so listeners find a bool even when
// nothing was given, as ListenToManager expects. Truthy values keep their own type: 3 stays an
// int.
TEST(PopUpEventTest, ParamsAreTheValueWhenTruthyElseFalse) {
  using events::PopUpEvent;
  struct Case {
    std::any given;
    bool truthy;
  } cases[] = {
      {std::any(), false},
      {std::any(0), false},
      {std::any(std::string()), false},
      {std::any(false), false},
      {std::any(0.0), false},
      {std::any(true), true},
      {std::any(3), true},
      {std::any(std::string("x")), true},
  };
  for (const auto& c : cases) {
    PopUpEvent e(PopUpEvent::POPUP_CLOSE, c.given);
    if (c.truthy) {
      EXPECT_EQ(e.params.type(), c.given.type());
    } else {
      // An assertion rather than an expectation, because the next line dereferences the pointer.
      ASSERT_NE(e.Params<bool>(), nullptr);
      EXPECT_FALSE(*e.Params<bool>());
    }
    EXPECT_EQ(PopUpEvent::ParamsTrue(e), c.truthy);
  }
}

// Unlike PopUpEvent, this event does not turn a missing value into false, so a listener has to
// check for one. A copy carries the same value and type.
TEST(FlashPopUpEventTest, CarriesItsParamsUnchangedAndSoDoesACopy) {
  events::FlashPopUpEvent e(events::FlashPopUpEvent::FLASH_POPUP_CLOSE, std::string("room"));
  EXPECT_EQ(e.type, "flash_popup_close");
  events::FlashPopUpEvent copy = e;
  ASSERT_NE(copy.Params<std::string>(), nullptr);
  EXPECT_EQ(*copy.Params<std::string>(), "room");
  events::FlashPopUpEvent bare(events::FlashPopUpEvent::FLASH_POPUP_CLOSE);
  EXPECT_FALSE(bare.params.has_value()) << "no value stays no value";
}

}  // namespace
}  // namespace vodurozarorezi::popups
