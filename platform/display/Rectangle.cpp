// Rectangle union and intersection.
#include "platform/display/Rectangle.h"

#include <algorithm>

namespace platform::display {

// Empty operands still count: a default rectangle joined with {10, 10, 5, 5} gives {0, 0, 15, 15}.
Rectangle Rectangle::Union(const Rectangle& o) const {
  double l = std::min(x, o.x), t = std::min(y, o.y);
  double r = std::max(Right(), o.Right()), b = std::max(Bottom(), o.Bottom());
  return {l, t, r - l, b - t};
}

Rectangle Rectangle::Intersection(const Rectangle& o) const {
  double l = std::max(x, o.x), t = std::max(y, o.y);
  double r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  // Rectangles that only touch share no area, and returning zeros here avoids a negative size.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

}  // namespace platform::display
