// Easing of keyframe progress.
#include "platform/skeleton/Tween.h"

#include <algorithm>
#include <cmath>

namespace platform::skeleton {
namespace {

double Bezier(double t, double p1, double p2) {
  const double u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double BezierSlope(double t, double p1, double p2) {
  const double u = 1 - t;
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

// Solves x(t) = x for t (x(t) is monotonic when x1, x2 lie within 0..1): Newton steps, and
// bisection where the slope is too flat for them.
double CurveAt(const std::array<double, 4>& c, double x) {
  double t = x;
  for (int i = 0; i < 8; ++i) {
    const double error = Bezier(t, c[0], c[2]) - x;
    if (std::abs(error) < 1e-9) return Bezier(t, c[1], c[3]);
    const double slope = BezierSlope(t, c[0], c[2]);
    if (std::abs(slope) < 1e-6) break;
    t = std::clamp(t - error / slope, 0.0, 1.0);
  }
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    t = (lo + hi) / 2;
    if (Bezier(t, c[0], c[2]) < x) {
      lo = t;
    } else {
      hi = t;
    }
  }
  return Bezier((lo + hi) / 2, c[1], c[3]);
}

}  // namespace

double Tween::Apply(double p) const {
  p = std::clamp(p, 0.0, 1.0);
  switch (kind) {
    case Kind::None: return 0;
    case Kind::Linear: return p;
    case Kind::EaseIn: return p * p;
    case Kind::EaseOut: return p * (2 - p);
    case Kind::EaseInOut: return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    case Kind::Curve: return CurveAt(curve, p);
  }
  return p;
}

}  // namespace platform::skeleton
