// One finger down and up again on the target: recognised when it lifts within maxTapDuration
// seconds of going down, no further than slop stage points from where it went down, with no
// second finger meanwhile. Sends GestureEvent::RECOGNIZED with the location where it lifted.
#pragma once

#include "platform/gesture/Gesture.h"

namespace platform::gesture {

class TapGesture : public Gesture {
 public:
  explicit TapGesture(const std::shared_ptr<display::DisplayObject>& target);

  double maxTapDuration = 1.5;  // seconds
  double slop;                  // stage points; four times the default slop

 protected:
  void TouchBegan(const display::Touch& touch) override;
  void TouchMoved(const display::Touch& touch) override;
  void TouchEnded(const display::Touch& touch) override;

 private:
  bool TooFar(const display::Touch& touch) const;

  double startX = 0;
  double startY = 0;
  double startMs = 0;
};

}  // namespace platform::gesture
