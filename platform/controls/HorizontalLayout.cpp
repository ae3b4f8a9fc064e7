// The horizontal layout.
#include "platform/controls/HorizontalLayout.h"

#include <algorithm>

namespace platform::controls {

ContentSize HorizontalLayout::Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items,
                                      double viewWidth, double viewHeight) const {
  double inner = std::max(0.0, viewHeight - paddingTop - paddingBottom);
  double row = 0, tallest = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    display::Rectangle b = Measure(*items[i]);
    row += b.width + (i > 0 ? gap : 0);
    tallest = std::max(tallest, b.height);
  }
  double free = viewWidth - paddingLeft - paddingRight - row;
  double x = paddingLeft;
  if (free > 0 && horizontalAlign == HorizontalAlign::Center) x += free / 2;
  if (free > 0 && horizontalAlign == HorizontalAlign::Right) x += free;
  for (const auto& item : items) {
    display::Rectangle b = Measure(*item);
    double room = std::max(inner, tallest) - b.height;
    double y = paddingTop;
    if (verticalAlign == VerticalAlign::Middle) y += room / 2;
    if (verticalAlign == VerticalAlign::Bottom) y += room;
    Place(*item, x, y);
    x += b.width + gap;
  }
  return {paddingLeft + row + paddingRight, paddingTop + std::max(inner, tallest) + paddingBottom};
}

}  // namespace platform::controls
