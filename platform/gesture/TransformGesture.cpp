// Pan and pinch recognition.
#include "platform/gesture/TransformGesture.h"

#include <algorithm>
#include <cmath>

namespace platform::gesture {

// Follows up to two fingers and reports how their centre, distance and angle change from one event
// to the next. Rebase stores the values that TouchMoved compares against, and it runs after each
// event's values are taken and whenever a finger is added or removed.
TransformGesture::TransformGesture(const std::shared_ptr<display::DisplayObject>& target)
    : Gesture(target), slop(Slop()) {}

void TransformGesture::Reset() {
  Gesture::Reset();
  fingers.clear();
}

TransformGesture::Finger* TransformGesture::Find(std::int64_t id) {
  for (auto& f : fingers)
    if (f.id == id) return &f;
  return nullptr;
}

display::Point TransformGesture::Centre() const {
  if (fingers.empty()) return {};
  if (fingers.size() == 1) return fingers[0].at;
  return {(fingers[0].at.x + fingers[1].at.x) / 2, (fingers[0].at.y + fingers[1].at.y) / 2};
}

// Zero stands for no usable distance; TouchMoved then leaves scale and rotation at their defaults.
double TransformGesture::Spread() const { return fingers.size() < 2 ? 0 : (fingers[1].at - fingers[0].at).Length(); }

double TransformGesture::Angle() const {
  if (fingers.size() < 2) return 0;
  display::Point d = fingers[1].at - fingers[0].at;
  return std::atan2(d.y, d.x);
}

void TransformGesture::Rebase() {
  lastCentre = Centre();
  lastSpread = Spread();
  lastAngle = Angle();
}

void TransformGesture::TouchBegan(const display::Touch& touch) {
  if (fingers.size() >= 2 || Find(touch.id)) return;
  display::Point p{touch.globalX, touch.globalY};
  fingers.push_back({touch.id, p, p});
  if (State() == GestureState::Idle) SetState(GestureState::Possible);
  // A second finger at x 100 beside one at 0 shifts the centre from 0 to 50; rebasing keeps that
  // shift out of the next offset.
  Rebase();
}

void TransformGesture::TouchMoved(const display::Touch& touch) {
  Finger* f = Find(touch.id);
  if (!f) return;
  f->at = {touch.globalX, touch.globalY};
  bool began = State() == GestureState::Began || State() == GestureState::Changed;
  // One finger beyond the slop is enough. Returning without a rebase lets BEGAN carry the movement
  // held back so far.
  if (!began && (f->at - f->start).Length() <= slop) return;

  GestureState next = began ? GestureState::Changed : GestureState::Began;
  GestureEvent event(began ? GestureEvent::CHANGED : GestureEvent::BEGAN, next);
  display::Point centre = Centre();
  event.locationX = centre.x;
  event.locationY = centre.y;
  event.offsetX = centre.x - lastCentre.x;
  event.offsetY = centre.y - lastCentre.y;
  double spread = Spread();
  if (fingers.size() == 2 && lastSpread > 0 && spread > 0) {
    event.scale = spread / lastSpread;
    double turn = Angle() - lastAngle;
    // Takes the short way round where atan2 wraps: from 3.1 to -3.1 the raw turn is -6.2, which
    // becomes about 0.083.
    if (turn > M_PI) turn -= 2 * M_PI;
    if (turn < -M_PI) turn += 2 * M_PI;
    event.rotation = turn;
  }
  // Baseline and state are settled before sending, so a reset made by a handler is not overwritten
  // afterwards.
  Rebase();
  SetState(next);
  Send(event);
}

void TransformGesture::TouchEnded(const display::Touch& touch) {
  Finger* f = Find(touch.id);
  if (!f) return;
  // Erasing invalidates f, so only touch is used from here on.
  std::erase_if(fingers, [&](const Finger& g) { return g.id == touch.id; });
  Rebase();
  if (!fingers.empty()) return;
  bool began = State() == GestureState::Began || State() == GestureState::Changed;
  SetState(GestureState::Idle);
  if (began) {
    GestureEvent event(GestureEvent::ENDED, GestureState::Ended);
    event.locationX = touch.globalX;
    event.locationY = touch.globalY;
    Send(event);
  }
}

}  // namespace platform::gesture
