// Drag recognition.
#include "platform/gesture/PanGesture.h"

#include <cmath>

namespace platform::gesture {

// Turns the movement of one finger into drag events. TouchBegan picks the finger, TouchMoved stays
// in Possible until the slop is exceeded and then emits, and TouchEnded closes a drag that had
// begun. Emit measures each offset from the position of the event before.
PanGesture::PanGesture(const std::shared_ptr<display::DisplayObject>& target) : Gesture(target), slop(Slop()) {}

void PanGesture::Reset() {
  Gesture::Reset();
  tracking = false;
  finger = -1;
}

void PanGesture::TouchBegan(const display::Touch& touch) {
  if (tracking) return;
  tracking = true;
  finger = touch.id;
  startX = lastX = touch.globalX;
  startY = lastY = touch.globalY;
  SetState(GestureState::Possible);
}

void PanGesture::Emit(const std::string& type, GestureState state, const display::Touch& touch) {
  SetState(state);
  GestureEvent event(type, state);
  event.locationX = touch.globalX;
  event.locationY = touch.globalY;
  event.offsetX = touch.globalX - lastX;
  event.offsetY = touch.globalY - lastY;
  // Moved on after the offsets are taken but before sending, so a handler reading TotalOffsetX or
  // TotalOffsetY sees this move included.
  lastX = touch.globalX;
  lastY = touch.globalY;
  Send(event);
}

void PanGesture::TouchMoved(const display::Touch& touch) {
  if (!tracking || touch.id != finger) return;
  if (State() == GestureState::Possible) {
    // The last position stays put while waiting: with slop 13, moves from 100 to 110 and then 115
    // send one BEGAN with offset 15.
    if (std::hypot(touch.globalX - startX, touch.globalY - startY) <= slop) return;
    Emit(GestureEvent::BEGAN, GestureState::Began, touch);
  } else {
    Emit(GestureEvent::CHANGED, GestureState::Changed, touch);
  }
}

void PanGesture::TouchEnded(const display::Touch& touch) {
  if (!tracking || touch.id != finger) return;
  bool began = State() == GestureState::Began || State() == GestureState::Changed;
  tracking = false;
  finger = -1;
  if (began) {
    Emit(GestureEvent::ENDED, GestureState::Ended, touch);
    if (IsDisposed()) return;
  }
  SetState(GestureState::Idle);
}

}  // namespace platform::gesture
