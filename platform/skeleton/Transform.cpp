// Component transforms and the small matrix arithmetic that posing needs.
#include "platform/skeleton/Transform.h"

#include <cmath>
#include <numbers>

namespace platform::skeleton {

display::Matrix Transform::ToMatrix() const {
  display::Matrix m;
  const double cos = std::cos(rotation), sin = std::sin(rotation);
  const double cosY = skew == 0 ? cos : std::cos(rotation + skew);  // bones are rarely skewed
  const double sinY = skew == 0 ? sin : std::sin(rotation + skew);
  m.a = cos * scaleX;
  m.b = sin * scaleX;
  m.c = -sinY * scaleY;
  m.d = cosY * scaleY;
  m.tx = x;
  m.ty = y;
  return m;
}

Transform Transform::FromMatrix(const display::Matrix& m) {
  Transform t;
  t.x = m.tx;
  t.y = m.ty;
  t.scaleX = std::hypot(m.a, m.b);
  // An x axis of zero length has no direction, so rotation becomes 0 and the y axis angle goes
  // wholly into skew.
  t.rotation = t.scaleX > 0 ? std::atan2(m.b, m.a) : 0;
  double sy = std::hypot(m.c, m.d);
  const double det = m.a * m.d - m.b * m.c;
  double yAngle = std::atan2(-m.c, m.d);
  // A negative determinant means one axis is mirrored. For a = 1, d = -1 and b = c = 0 this gives
  // scaleY -1 and skew 0, where the angle above would have given scaleY 1 and a skew of pi.
  if (det < 0) {
    sy = -sy;
    yAngle = std::atan2(m.c, -m.d);
  }
  t.scaleY = sy;
  // Wrapped below into (-pi, pi]: angles of -170 and 170 degrees differ by -340, which becomes 20.
  double skew = sy != 0 ? yAngle - t.rotation : 0;
  while (skew > std::numbers::pi) skew -= 2 * std::numbers::pi;
  while (skew <= -std::numbers::pi) skew += 2 * std::numbers::pi;
  t.skew = skew;
  return t;
}

Transform Transform::Plus(const Transform& o) const {
  return {x + o.x, y + o.y, rotation + o.rotation, skew + o.skew, scaleX * o.scaleX, scaleY * o.scaleY};
}

// Angles blend as plain numbers, not the short way round: halfway from 3 to -3 radians is 0.
Transform Transform::Lerp(const Transform& to, double w) const {
  auto mix = [w](double a, double b) { return a + (b - a) * w; };
  return {mix(x, to.x),       mix(y, to.y),           mix(rotation, to.rotation),
          mix(skew, to.skew), mix(scaleX, to.scaleX), mix(scaleY, to.scaleY)};
}

// Order matters: if m1 scales by 2 and moves by 10 and m2 moves by 5, tx is 2 * 5 + 10 = 20;
// swapped, it is 15.
display::Matrix Multiply(const display::Matrix& m1, const display::Matrix& m2) {
  display::Matrix r;
  r.a = m1.a * m2.a + m1.c * m2.b;
  r.b = m1.b * m2.a + m1.d * m2.b;
  r.c = m1.a * m2.c + m1.c * m2.d;
  r.d = m1.b * m2.c + m1.d * m2.d;
  r.tx = m1.a * m2.tx + m1.c * m2.ty + m1.tx;
  r.ty = m1.b * m2.tx + m1.d * m2.ty + m1.ty;
  return r;
}

}  // namespace platform::skeleton
