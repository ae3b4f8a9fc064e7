// The one line layout over an axis, and the placement helpers of the layouts.
#include "platform/controls/Layout.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::controls {
namespace {

// A size or a place split into the axis of the line (along) and the other one (across).
struct Split {
  double along = 0;
  double across = 0;
};

// The share of the free room that goes before an item: 0, a half or all of it.
double Share(HorizontalAlign a) {
  return a == HorizontalAlign::Center ? 0.5 : (a == HorizontalAlign::Right ? 1.0 : 0.0);
}
double Share(VerticalAlign a) { return a == VerticalAlign::Middle ? 0.5 : (a == VerticalAlign::Bottom ? 1.0 : 0.0); }

}  // namespace

ContentSize Layout::ArrangeAlong(Axis axis, const std::vector<std::shared_ptr<display::DisplayObject>>& items,
                                 double viewWidth, double viewHeight) const {
  const bool horizontal = axis == Axis::Horizontal;
  const auto split = [horizontal](double x, double y) { return horizontal ? Split{x, y} : Split{y, x}; };
  const Split view = split(viewWidth, viewHeight);
  const Split before = split(paddingLeft, paddingTop);
  const Split after = split(paddingRight, paddingBottom);
  const double alongShare = horizontal ? Share(horizontalAlign) : Share(verticalAlign);
  const double acrossShare = horizontal ? Share(verticalAlign) : Share(horizontalAlign);

  const double inner = std::max(0.0, view.across - before.across - after.across);
  double line = 0, thickest = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const display::Rectangle b = Measure(*items[i]);
    const Split size = split(b.width, b.height);
    line += size.along + (i > 0 ? gap : 0);
    thickest = std::max(thickest, size.across);
  }
  const double thickness = std::max(inner, thickest);
  const double free = view.along - before.along - after.along - line;
  double along = before.along + (free > 0 ? free * alongShare : 0);
  for (const auto& item : items) {
    const display::Rectangle b = Measure(*item);
    const Split size = split(b.width, b.height);
    const double across = before.across + (thickness - size.across) * acrossShare;
    if (horizontal) {
      Place(*item, along, across);
    } else {
      Place(*item, across, along);
    }
    along += size.along + gap;
  }
  const Split content{before.along + line + after.along, before.across + thickness + after.across};
  return horizontal ? ContentSize{content.along, content.across} : ContentSize{content.across, content.along};
}

display::Rectangle Layout::Measure(const display::DisplayObject& item) {
  return item.BoundsIn(item.TransformationMatrix());
}

void Layout::Place(display::DisplayObject& item, double x, double y) {
  display::Rectangle bounds = Measure(item);
  item.x += x - bounds.x;
  item.y += y - bounds.y;
}

}  // namespace platform::controls
