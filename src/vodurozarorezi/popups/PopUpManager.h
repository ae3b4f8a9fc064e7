// Shows every pop-up of the game: one stack of open pop-ups above the current screen, a shared
// shade beneath the first modal one and private shades where asked, scaling to the screen,
// centring, the opening and closing animations, closing on a tap on a shade, and the events
// "popup_before_open", "popup_open" and "popup_close" on its own static dispatcher.
//
// Order that callers rely on: "popup_before_open" comes before anything else of AddPopUp; on
// removal the completion callback runs before "popup_close"; at "popup_close" the pop-up is
// already out of AllPopUp. RemovePopUp never disposes; RemoveAllPopUps force-closes and disposes
// every pop-up without animation or manager event.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/StaticDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/popups/PopUpOptions.h"

namespace vodurozarorezi::popups {

class PopUpManager : public platform::core::StaticDispatcher<PopUpManager> {
 public:
  // Shows the pop-up (which must be a display object) on top of the stack; no options means the
  // defaults. Adding the same pop-up twice is the caller's error.
  static void AddPopUp(const std::shared_ptr<IPopUp>& popup, std::shared_ptr<PopUpOptions> options = nullptr);
  // Removes it with its closing animation, then calls callWhenFinish and sends "popup_close". A
  // pop-up that is not on the stack is ignored. `time` is accepted and has no effect.
  static void RemovePopUp(const std::shared_ptr<IPopUp>& popup, std::function<void()> callWhenFinish = nullptr,
                          double time = 0.5);
  // Detaches, force-closes and disposes every pop-up, bottom first, at once.
  static void RemoveAllPopUps();

  // The stack, bottom to top; null before the first AddPopUp.
  static const std::vector<std::shared_ptr<IPopUp>>* AllPopUp();
  // The top of the stack and its options, or null.
  static std::shared_ptr<IPopUp> CurrentPopUp();
  static std::shared_ptr<PopUpOptions> CurrentOptions();

  // The container that receives shades and pop-ups (the display stage when none is set).
  static std::shared_ptr<platform::display::DisplayObjectContainer> AddToContainer();
  static void SetAddToContainer(const std::shared_ptr<platform::display::DisplayObjectContainer>& container);

  // The shared shade, or null before the first AddPopUp.
  static std::shared_ptr<platform::display::Quad> SharedShade();

  // Forgets every pop-up, shade and listener without closing anything (tests, shutdown).
  static void Reset();

  // The scale-to-screen rule: the uniform scale that fits a layout of W x H (or the real
  // height) into the stage less the padding, and the vertical shift that stays.
  struct Fit {
    double scale = 1;
    double shift = 0;
  };
  static Fit ScaleToScreen(const PopUpOptions& options, double width, double height, double stageWidth,
                           double stageHeight, double deviceScale);
};

}  // namespace vodurozarorezi::popups
