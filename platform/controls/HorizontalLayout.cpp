// The horizontal layout.
#include "platform/controls/HorizontalLayout.h"

namespace platform::controls {

// Hands the row to the shared line layout along the horizontal axis and returns its content size,
// padding included.
ContentSize HorizontalLayout::Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items,
                                      double viewWidth, double viewHeight) const {
  return ArrangeAlong(Axis::Horizontal, items, viewWidth, viewHeight);
}

}  // namespace platform::controls
