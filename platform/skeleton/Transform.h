// A bone or display transform as separate components, and its conversion to and from a matrix.
#pragma once

#include "platform/display/Matrix.h"

namespace platform::skeleton {

struct Transform {
  double x = 0;
  double y = 0;
  double rotation = 0;  // radians, clockwise
  double skew = 0;      // radians the y axis turns beyond the x axis
  double scaleX = 1;
  double scaleY = 1;

  // a = cos(r)sx, b = sin(r)sx, c = -sin(r+k)sy, d = cos(r+k)sy, tx = x, ty = y.
  display::Matrix ToMatrix() const;
  // The components of a matrix; a mirrored matrix gets a negative scaleY.
  static Transform FromMatrix(const display::Matrix& m);
  // This transform with an offset applied: positions and angles added, scales multiplied.
  Transform Plus(const Transform& offset) const;
  // Linear blend towards `to` by weight (0 keeps this one).
  Transform Lerp(const Transform& to, double weight) const;

  bool operator==(const Transform&) const = default;
};

// m1 * m2: applies m2 first, then m1.
display::Matrix Multiply(const display::Matrix& m1, const display::Matrix& m2);

}  // namespace platform::skeleton
