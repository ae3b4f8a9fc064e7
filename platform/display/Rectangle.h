// An axis-aligned rectangle (x, y of the top left corner, width, height).
#pragma once

#include "platform/display/Point.h"

namespace platform::display {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double Left() const { return x; }
  double Top() const { return y; }
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool Contains(const Point& p) const { return Contains(p.x, p.y); }
  bool Intersects(const Rectangle& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  // The smallest rectangle holding both.
  Rectangle Union(const Rectangle& o) const;
  Rectangle Intersection(const Rectangle& o) const;
  bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::display
