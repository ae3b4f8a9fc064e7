// 2D affine matrix operations, in the column-vector convention of the display list.
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

// Combines affine matrices in place; Scale, Rotate and Prepend go through Concat, while Translate
// and Skew write their product out directly. Concat fills a separate matrix because every new
// entry needs old ones, which also lets a matrix be concatenated with itself. Order matters:
// translating by 10 and then scaling by 2 gives tx 20, the reverse gives 10.
void Matrix::Concat(const Matrix& m) {
  Matrix r;
  r.a = a * m.a + b * m.c;
  r.b = a * m.b + b * m.d;
  r.c = c * m.a + d * m.c;
  r.d = c * m.b + d * m.d;
  r.tx = tx * m.a + ty * m.c + m.tx;
  r.ty = tx * m.b + ty * m.d + m.ty;
  *this = r;
}

void Matrix::Prepend(const Matrix& m) {
  Matrix r = m;
  r.Concat(*this);
  *this = r;
}

void Matrix::Translate(double dx, double dy) {
  tx += dx;
  ty += dy;
}

void Matrix::Scale(double sx, double sy) { Concat(Matrix{sx, 0, 0, sy, 0, 0}); }

void Matrix::Rotate(double radians) {
  double cs = std::cos(radians), sn = std::sin(radians);
  Concat(Matrix{cs, sn, -sn, cs, 0, 0});
}

void Matrix::Skew(double skewX, double skewY) {
  double sinX = std::sin(skewX), cosX = std::cos(skewX);
  double sinY = std::sin(skewY), cosY = std::cos(skewY);
  *this = Matrix{a * cosY - b * sinX, a * sinY + b * cosX,   c * cosY - d * sinX,
                 c * sinY + d * cosX, tx * cosY - ty * sinX, tx * sinY + ty * cosX};
}

void Matrix::Invert() {
  double det = a * d - b * c;
  // No inverse exists here, so the linear part becomes zero and every point lands on (-tx, -ty)
  // instead of dividing by zero.
  if (det == 0 || !std::isfinite(det)) {
    *this = Matrix{0, 0, 0, 0, -tx, -ty};
    return;
  }
  Matrix r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  *this = r;
}

Matrix Matrix::Inverted() const {
  Matrix r = *this;
  r.Invert();
  return r;
}

Rectangle Matrix::TransformRect(const Rectangle& rect) const {
  // Under rotation or skew any corner can be the extreme one, so all four are compared.
  Point p[4] = {TransformPoint(rect.x, rect.y), TransformPoint(rect.Right(), rect.y),
                TransformPoint(rect.x, rect.Bottom()), TransformPoint(rect.Right(), rect.Bottom())};
  double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    r = std::max(r, q.x);
    t = std::min(t, q.y);
    b = std::max(b, q.y);
  }
  return {l, t, r - l, b - t};
}

}  // namespace platform::display
