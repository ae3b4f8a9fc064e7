// Shared placement helpers of the layouts.
#include "platform/controls/Layout.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform::controls {

display::Rectangle Layout::Measure(const display::DisplayObject& item) {
  return item.BoundsIn(item.TransformationMatrix());
}

void Layout::Place(display::DisplayObject& item, double x, double y) {
  display::Rectangle bounds = Measure(item);
  item.x += x - bounds.x;
  item.y += y - bounds.y;
}

}  // namespace platform::controls
