// A 2D point or vector in some coordinate space of the display list.
#pragma once

#include <cmath>

namespace platform::display {

struct Point {
  double x = 0;
  double y = 0;

  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  bool operator==(const Point&) const = default;
  double Length() const { return std::hypot(x, y); }
};

}  // namespace platform::display
