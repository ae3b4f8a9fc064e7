// A drag: once a finger on the target has moved further than slop stage points, sends
// GestureEvent::BEGAN, then CHANGED at every move, and ENDED when the finger lifts. Offsets are
// the movement since the previous event (BEGAN carries the movement since the finger went
// down); TotalOffset is the movement since the finger went down. The first finger drives it; other
// fingers that come down meanwhile are ignored.
#pragma once

#include <cstdint>

#include "platform/gesture/Gesture.h"

namespace platform::gesture {

class PanGesture : public Gesture {
 public:
  explicit PanGesture(const std::shared_ptr<display::DisplayObject>& target);

  double slop;  // stage points before the drag begins; the default slop

  double TotalOffsetX() const { return lastX - startX; }
  double TotalOffsetY() const { return lastY - startY; }

 protected:
  void TouchBegan(const display::Touch& touch) override;
  void TouchMoved(const display::Touch& touch) override;
  void TouchEnded(const display::Touch& touch) override;
  void Reset() override;

 private:
  void Emit(const std::string& type, GestureState state, const display::Touch& touch);

  std::int64_t finger = -1;
  bool tracking = false;
  double startX = 0, startY = 0;
  double lastX = 0, lastY = 0;
};

}  // namespace platform::gesture
