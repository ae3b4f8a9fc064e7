// The vertical layout.
#include "platform/controls/VerticalLayout.h"

namespace platform::controls {

// Only picks the axis; ArrangeAlong reads the gap, padding and alignments from this object and
// returns the content size.
ContentSize VerticalLayout::Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items, double viewWidth,
                                    double viewHeight) const {
  return ArrangeAlong(Axis::Vertical, items, viewWidth, viewHeight);
}

}  // namespace platform::controls
