// Positions of a touch in any space, and whether it concerns an object.
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

// Converts stored stage positions into an object's space on request and tests a touch's target by
// walking up its parents.
Point Touch::GetLocation(const DisplayObject* space) const {
  Point g{globalX, globalY};
  return space ? space->GlobalToLocal(g) : g;
}

Point Touch::GetPreviousLocation(const DisplayObject* space) const {
  Point g{previousGlobalX, previousGlobalY};
  return space ? space->GlobalToLocal(g) : g;
}

// Both points go through the object's present transform, so its own motion between them is not
// counted.
Point Touch::GetMovement(const DisplayObject* space) const { return GetLocation(space) - GetPreviousLocation(space); }

bool Touch::IsTouching(const DisplayObject* object) const {
  // Holds the target alive during the walk.
  auto t = target.lock();
  if (!t || !object) return false;
  for (const DisplayObject* o = t.get(); o; o = o->Parent())
    if (o == object) return true;
  return false;
}

}  // namespace platform::display
