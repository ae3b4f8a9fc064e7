// Tap recognition.
#include "platform/gesture/TapGesture.h"

#include <cmath>

namespace platform::gesture {

// Recognizes a short, nearly still touch of one finger. A second finger or too much movement turns
// Possible into Failed, and the verdict falls in TouchEnded once no finger is left, after which
// the state returns to Idle.
TapGesture::TapGesture(const std::shared_ptr<display::DisplayObject>& target) : Gesture(target), slop(4 * Slop()) {}

bool TapGesture::TooFar(const display::Touch& touch) const {
  return std::hypot(touch.globalX - startX, touch.globalY - startY) > slop;
}

void TapGesture::TouchBegan(const display::Touch& touch) {
  // The base class has already added this touch, so a size above 1 means another finger was down.
  if (active.size() > 1) {
    SetState(GestureState::Failed);
    return;
  }
  startX = touch.globalX;
  startY = touch.globalY;
  startMs = touch.timestamp;
  SetState(GestureState::Possible);
}

void TapGesture::TouchMoved(const display::Touch& touch) {
  // Failed lasts until all fingers lift, even if the finger returns to its start.
  if (State() == GestureState::Possible && TooFar(touch)) SetState(GestureState::Failed);
}

void TapGesture::TouchEnded(const display::Touch& touch) {
  bool tapped = State() == GestureState::Possible && active.empty() && !TooFar(touch) &&
                touch.timestamp - startMs <= maxTapDuration * 1000;
  if (!active.empty()) return;  // wait for every finger to lift
  if (!tapped) {
    SetState(GestureState::Idle);
    return;
  }
  SetState(GestureState::Recognized);
  GestureEvent event(GestureEvent::RECOGNIZED, GestureState::Recognized);
  event.locationX = touch.globalX;
  event.locationY = touch.globalY;
  if (!Send(event)) return;
  SetState(GestureState::Idle);
}

}  // namespace platform::gesture
