// The easing curves.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace platform::tween {
namespace {

// Computes easing curves as plain functions of a tween's progress, plus two configurable ones
// returned as closures. The in-out forms are built by InOut from an in and an out curve, and
// ByName maps text names to the fixed curves. Nothing here changes after it is set up, so a
// curve's result depends only on its arguments.
constexpr double kBack = 1.70158;

// Plays the in curve at half size, then the out curve in the upper half. With the quadratic pair,
// 0.25 gives 0.5 * 0.25 = 0.125 and 0.75 gives 0.5 * 0.75 + 0.5 = 0.875.
double InOut(double (*in)(double), double (*out)(double), double t) {
  return t < 0.5 ? 0.5 * in(t * 2) : 0.5 * out(t * 2 - 1) + 0.5;
}

}  // namespace

double Ease::Linear(double t) { return t; }
double Ease::QuadIn(double t) { return t * t; }
double Ease::QuadOut(double t) { return -t * (t - 2); }
double Ease::QuadInOut(double t) { return InOut(QuadIn, QuadOut, t); }
double Ease::CubicIn(double t) { return t * t * t; }
double Ease::CubicOut(double t) {
  double u = t - 1;
  return u * u * u + 1;
}
double Ease::CubicInOut(double t) { return InOut(CubicIn, CubicOut, t); }
// The power alone would give 2^-10, about 0.001, at the start, so 0 is returned outright; ExpoOut
// treats its end likewise.
double Ease::ExpoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double Ease::ExpoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double Ease::ExpoInOut(double t) { return InOut(ExpoIn, ExpoOut, t); }
// Dips below zero before rising, to about -0.1 near t = 0.42, so the eased property briefly moves
// backwards.
double Ease::BackIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double Ease::BackOut(double t) {
  double u = t - 1;
  return u * u * ((kBack + 1) * u + kBack) + 1;
}
double Ease::BackInOut(double t) { return InOut(BackIn, BackOut, t); }

double Ease::ElasticIn(double t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double p = 0.3, s = p / 4, u = t - 1;
  return -std::pow(2, 10 * u) * std::sin((u - s) * (2 * std::numbers::pi) / p);
}
double Ease::ElasticOut(double t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
}
double Ease::ElasticInOut(double t) { return InOut(ElasticIn, ElasticOut, t); }

// Four parabolas that meet at 1. As s is p squared, the first reaches 1 at t = 1 / p; the later
// ones bottom out at 0.75, 0.9375 and 0.984375, and the last is back at 1 when t = 1.
double Ease::BounceOut(double t) {
  constexpr double s = 7.5625, p = 2.75;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) {
    t -= 1.5 / p;
    return s * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return s * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return s * t * t + 0.984375;
}
double Ease::BounceIn(double t) { return 1 - BounceOut(1 - t); }
double Ease::BounceInOut(double t) { return InOut(BounceIn, BounceOut, t); }

EaseFunction Ease::ElasticOutWith(double amplitude, double period) {
  // Below 1 the arcsine of 1 / a would be undefined.
  double a = std::max(1.0, amplitude);
  double p = period > 0 ? period : 0.3;
  // This phase makes the curve start at 0 for the chosen amplitude; with a = 1 it is p / 4, as in
  // ElasticOut.
  double s = p / (2 * std::numbers::pi) * std::asin(1 / a);
  return [a, p, s](double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0 : 1.0;
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
  };
}

EaseFunction Ease::Jittery(int points) {
  int n = std::max(1, points);
  return [n](double t) {
    if (t <= 0) return 0.0;
    if (t >= 1) return 1.0;
    // For n = 5 the points are 0, 0.4, 0.2, 0.8, 0.6 and 1. At t = 0.3 the position is 1.5,
    // halfway from 0.4 to 0.2, giving 0.3.
    auto value = [n](int i) {
      if (i <= 0) return 0.0;
      if (i >= n) return 1.0;
      double step = (i % 2 == 1) ? 1.0 : -1.0;
      return std::clamp((i + step) / n, 0.0, 1.0);
    };
    double pos = t * n;
    int i = static_cast<int>(std::floor(pos));
    double f = pos - i;
    return value(i) + (value(i + 1) - value(i)) * f;
  };
}

// Names are case-sensitive. An unknown one gives an empty function, which throws when called, so
// test the result first.
EaseFunction Ease::ByName(std::string_view name) {
  static const std::map<std::string, double (*)(double), std::less<>> table = {
      {"linear", Linear},
      {"easeIn", QuadIn},
      {"easeOut", QuadOut},
      {"easeInOut", QuadInOut},
      {"easeInCubic", CubicIn},
      {"easeOutCubic", CubicOut},
      {"easeInOutCubic", CubicInOut},
      {"easeInExpo", ExpoIn},
      {"easeOutExpo", ExpoOut},
      {"easeInOutExpo", ExpoInOut},
      {"easeInBack", BackIn},
      {"easeOutBack", BackOut},
      {"easeInOutBack", BackInOut},
      {"easeInElastic", ElasticIn},
      {"easeOutElastic", ElasticOut},
      {"easeInOutElastic", ElasticInOut},
      {"easeInBounce", BounceIn},
      {"easeOutBounce", BounceOut},
      {"easeInOutBounce", BounceInOut},
  };
  auto it = table.find(name);
  if (it == table.end()) return {};
  return it->second;
}

}  // namespace platform::tween
