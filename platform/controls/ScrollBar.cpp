// Scroll bar geometry.
#include "platform/controls/ScrollBar.h"

#include <algorithm>

namespace platform::controls {

ScrollBar::ScrollBar(Direction dir) : direction(dir) {
  track = std::make_shared<display::Quad>(1, 1, 0x000000);
  track->alpha = 0.2;
  thumb = std::make_shared<display::Quad>(1, 1, 0xFFFFFF);
  thumb->alpha = 0.8;
  AddChild(track);
  AddChild(thumb);
  touchable = false;
}

void ScrollBar::SetRange(double min, double max, double visible) {
  minimum = min;
  // A maximum below the minimum becomes an empty range, which keeps the bounds of the clamp below
  // in order.
  maximum = std::max(min, max);
  page = std::max(0.0, visible);
  value = std::clamp(value, minimum, maximum);
  Invalidate();
}

void ScrollBar::SetValue(double v) {
  if (v == value) return;
  value = v;  // may be outside the range while the view stretches past an edge
  Invalidate();
}

void ScrollBar::Draw() {
  bool vertical = direction == Direction::Vertical;
  double length = vertical ? ExplicitHeight() : ExplicitWidth();
  double thickness = vertical ? ExplicitWidth() : ExplicitHeight();
  double range = maximum - minimum;
  // The thumb takes the visible share of the content: with length 100, page 200 and a range from 0
  // to 300 it is 100 * 200 / 500 = 40 long, and the value 150 puts it at (100 - 40) * 0.5 = 30.
  double thumbLength = range + page > 0 ? length * page / (range + page) : length;
  // Past an edge the thumb shrinks by the overshoot, as on the devices.
  double over = value < minimum ? minimum - value : (value > maximum ? value - maximum : 0);
  // An overshoot of 50 on that bar takes off another 50 * 100 / 500 = 10. The outer min comes
  // last, so a bar shorter than minimumThumbLength is still not overrun.
  thumbLength =
      std::min(length, std::max(minimumThumbLength, thumbLength - over * (length / std::max(1.0, range + page))));
  double ratio = range > 0 ? std::clamp((value - minimum) / range, 0.0, 1.0) : 0;
  double at = (length - thumbLength) * ratio;
  track->Resize(vertical ? thickness : length, vertical ? length : thickness);
  thumb->Resize(vertical ? thickness : thumbLength, vertical ? thumbLength : thickness);
  thumb->x = vertical ? 0 : at;
  thumb->y = vertical ? at : 0;
  visible = range > 0;
}

}  // namespace platform::controls
