// How a keyframe moves to the next one: held, linear, a quadratic ease or a cubic Bezier curve.
#pragma once

#include <array>

namespace platform::skeleton {

struct Tween {
  enum class Kind { None, Linear, EaseIn, EaseOut, EaseInOut, Curve };
  Kind kind = Kind::Linear;
  std::array<double, 4> curve{0, 0, 1, 1};  // x1, y1, x2, y2 of a Bezier from 0,0 to 1,1

  // Eased progress for a linear progress in 0..1 (None gives 0: the keyframe holds).
  double Apply(double progress) const;
};

}  // namespace platform::skeleton
