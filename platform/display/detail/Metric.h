// Bounds on the numbers that font and atlas files give: finite, and no larger than any texture
// side or type size can be, so nothing downstream divides, loops or allocates by an absurd one.
#pragma once

#include <cmath>

#include "platform/display/Rectangle.h"

namespace platform::display::detail {

// Points. Far above the largest texture side (4096) and any size of type a screen shows.
constexpr double MAX_METRIC = 65536;

inline bool IsMetric(double v) { return std::isfinite(v) && std::abs(v) <= MAX_METRIC; }

inline bool IsMetric(const Rectangle& r) {
  return IsMetric(r.x) && IsMetric(r.y) && IsMetric(r.width) && IsMetric(r.height);
}

}  // namespace platform::display::detail
