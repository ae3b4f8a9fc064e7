// The vertical layout.
#include "platform/controls/VerticalLayout.h"

#include <algorithm>

namespace platform::controls {

ContentSize VerticalLayout::Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items, double viewWidth,
                                    double viewHeight) const {
  double inner = std::max(0.0, viewWidth - paddingLeft - paddingRight);
  double column = 0, widest = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    display::Rectangle b = Measure(*items[i]);
    column += b.height + (i > 0 ? gap : 0);
    widest = std::max(widest, b.width);
  }
  double free = viewHeight - paddingTop - paddingBottom - column;
  double y = paddingTop;
  if (free > 0 && verticalAlign == VerticalAlign::Middle) y += free / 2;
  if (free > 0 && verticalAlign == VerticalAlign::Bottom) y += free;
  for (const auto& item : items) {
    display::Rectangle b = Measure(*item);
    double room = std::max(inner, widest) - b.width;
    double x = paddingLeft;
    if (horizontalAlign == HorizontalAlign::Center) x += room / 2;
    if (horizontalAlign == HorizontalAlign::Right) x += room;
    Place(*item, x, y);
    y += b.height + gap;
  }
  return {paddingLeft + std::max(inner, widest) + paddingRight, paddingTop + column + paddingBottom};
}

}  // namespace platform::controls
