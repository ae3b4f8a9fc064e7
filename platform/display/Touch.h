// One finger (or the mouse) on the stage. Its target is the object hit when it began and stays
// so until it ends, wherever it moves or lifts. Positions are kept in stage coordinates.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/RawTouch.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

using TouchPhase = platform::core::TouchPhase;

class Touch {
 public:
  std::int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  double globalX = 0;
  double globalY = 0;
  double previousGlobalX = 0;
  double previousGlobalY = 0;
  double timestamp = 0;  // ms of the shared clock
  int tapCount = 1;

  // The target fixed at began; nullptr once it was disposed.
  std::shared_ptr<DisplayObject> Target() const { return target.lock(); }
  void SetTarget(const std::shared_ptr<DisplayObject>& value) { target = value; }

  // Positions in the space of any object (nullptr: stage space).
  Point GetLocation(const DisplayObject* space) const;
  Point GetPreviousLocation(const DisplayObject* space) const;
  Point GetMovement(const DisplayObject* space) const;
  // True when the target is `object` or one of its descendants.
  bool IsTouching(const DisplayObject* object) const;

 private:
  std::weak_ptr<DisplayObject> target;
};

}  // namespace platform::display
