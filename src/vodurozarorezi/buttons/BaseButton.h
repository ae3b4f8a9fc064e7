// Turns any display object into a tap target: a tap detector (one finger, lifted within
// 1500 ms, moved no more than four times the default slop) watches it, and every recognised tap
// is sent by the button as a GenericEvent "item_tapped".
//
// Wrap mode (addAsChild true): the display becomes the button's only child and the owner places
// the button. In-place mode: the display stays where it is (a bone's display, an armature's
// display) and the button is never shown; it only sends the events. In both modes the detector
// watches the display itself, which receives exactly the touches that reach the button's only
// child. An invisible or untouchable display, or button in wrap mode, hears no touches.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/TapGesture.h"

namespace vodurozarorezi::buttons {

class BaseButton : public platform::display::Sprite {
 public:
  explicit BaseButton(std::shared_ptr<platform::display::DisplayObject> display, bool addAsChild = true);
  ~BaseButton() override;

  // The wrapped display; callers make it untouchable or move it to the front of its parent.
  std::shared_ptr<platform::display::DisplayObject> display;

  // A disabled button's detector drops what it tracked and recognises nothing.
  bool Enabled() const;
  void SetEnabled(bool value);

  // Releases the detector, takes the display out of its parent and releases it when the button
  // owns it, then takes the button out of its parent and releases it. Idempotent.
  void Dispose() override;

 protected:
  // Stops the detector's event and sends "item_tapped". Overrides call it first.
  virtual void ButtonTapped(platform::gesture::GestureEvent& e);
  // Whether the disposal releases the display (false for displays that another owner keeps,
  // such as a pooled armature's).
  virtual bool OwnsDisplay() const { return true; }

 private:
  std::unique_ptr<platform::gesture::TapGesture> tap;
};

}  // namespace vodurozarorezi::buttons
