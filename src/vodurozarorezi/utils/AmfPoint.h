// A point (x, y as 64-bit reals) as it is stored and sent: the record behind the alias "bb".
#pragma once

#include "platform/codec/Record.h"
#include "platform/display/Point.h"

namespace vodurozarorezi::utils {

struct AmfPoint : platform::codec::Record<AmfPoint> {
  double x = 0;
  double y = 0;

  AmfPoint() = default;
  AmfPoint(double x, double y) : x(x), y(y) {}
  explicit AmfPoint(const platform::display::Point& p) : x(p.x), y(p.y) {}
  platform::display::Point ToPoint() const { return {x, y}; }

  static void DeclareMembers(platform::codec::Members<AmfPoint>& m) { m.Add("x", &AmfPoint::x).Add("y", &AmfPoint::y); }
};

}  // namespace vodurozarorezi::utils
