// Pan and pinch with one or two fingers on the target: once a finger has moved further than slop
// stage points it sends GestureEvent::BEGAN, then CHANGED at every move, and ENDED when the last
// finger lifts. Each event carries the movement of the fingers' centre (offsetX/Y) and, with two
// fingers, the change of their distance (scale, a ratio) and of their angle (rotation) since the
// previous event. A finger that comes down or lifts mid-gesture does not make the values jump.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Point.h"
#include "platform/gesture/Gesture.h"

namespace platform::gesture {

class TransformGesture : public Gesture {
 public:
  explicit TransformGesture(const std::shared_ptr<display::DisplayObject>& target);

  double slop;  // stage points; the default slop

 protected:
  void TouchBegan(const display::Touch& touch) override;
  void TouchMoved(const display::Touch& touch) override;
  void TouchEnded(const display::Touch& touch) override;
  void Reset() override;

 private:
  struct Finger {
    std::int64_t id;
    display::Point start;
    display::Point at;
  };
  display::Point Centre() const;
  double Spread() const;
  double Angle() const;
  void Rebase();
  Finger* Find(std::int64_t id);

  std::vector<Finger> fingers;  // at most two
  display::Point lastCentre;
  double lastSpread = 0;
  double lastAngle = 0;
};

}  // namespace platform::gesture
