// Easing functions: they map the linear progress of a tween (0..1) to the eased progress. Every
// one starts at 0 and ends at 1; back and elastic overshoot on the way.
#pragma once

#include <functional>
#include <string_view>

namespace platform::tween {

using EaseFunction = std::function<double(double ratio)>;

struct Ease {
  static double Linear(double t);
  static double QuadIn(double t);
  static double QuadOut(double t);
  static double QuadInOut(double t);
  static double CubicIn(double t);
  static double CubicOut(double t);
  static double CubicInOut(double t);
  static double ExpoIn(double t);
  static double ExpoOut(double t);
  static double ExpoInOut(double t);
  static double BackIn(double t);
  static double BackOut(double t);
  static double BackInOut(double t);
  static double ElasticIn(double t);
  static double ElasticOut(double t);
  static double ElasticInOut(double t);
  static double BounceIn(double t);
  static double BounceOut(double t);
  static double BounceInOut(double t);
  // The ease of tweens made without one: the quadratic ease-out.
  static double Default(double t) { return QuadOut(t); }

  // An elastic ease-out with its own amplitude (at least 1) and period (in units of the tween).
  static EaseFunction ElasticOutWith(double amplitude, double period);
  // A deterministic flicker: a polyline through `points` points that steps forward and back
  // around the straight line (odd points one step ahead, even points one behind) and ends at 1.
  static EaseFunction Jittery(int points);

  // The ease of a name ("linear", "easeIn", "easeOut", "easeInOut", "easeInCubic", ...,
  // "easeOutElastic", "easeInOutBounce"), or an empty function for an unknown name.
  static EaseFunction ByName(std::string_view name);
};

}  // namespace platform::tween
