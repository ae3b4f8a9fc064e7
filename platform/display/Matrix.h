// A 2D affine transformation: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  void Identity() { *this = Matrix{}; }
  // Applies `m` after this matrix (this = m * this).
  void Concat(const Matrix& m);
  // Applies this matrix after `m` (this = this * m).
  void Prepend(const Matrix& m);
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  void Rotate(double radians);
  void Skew(double skewX, double skewY);
  // A singular matrix becomes one that maps everything onto a point (no exception).
  void Invert();
  Matrix Inverted() const;

  Point TransformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point TransformPoint(double x, double y) const { return TransformPoint(Point{x, y}); }
  Point DeltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // Bounds of the transformed rectangle.
  Rectangle TransformRect(const Rectangle& r) const;

  bool operator==(const Matrix&) const = default;
};

}  // namespace platform::display
