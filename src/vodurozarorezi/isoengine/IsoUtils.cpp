// Conversions, distances and the builder grid of IsoUtils.
#include "vodurozarorezi/isoengine/IsoUtils.h"

#include <array>
#include <numbers>

namespace vodurozarorezi::isoengine {

// For the angle 2, the flat point (100, 40) becomes (60, 70): x is 100 - 40, and y is (60 + 80) /
// 2, where x + 2 * pt.y restores the sum of the two flat coordinates.
void IsoUtils::cartToIso(Point& pt, double angle) {
  const double x = pt.x - pt.y;
  pt.y = (x + 2 * pt.y) / angle;
  pt.x = x;
}

// The old x is kept in a local because pt.x is overwritten before pt.y is worked out. (60, 70)
// with the angle 2 goes back to (100, 40).
void IsoUtils::isoToCart(Point& pt, double angle) {
  const double x = pt.x;
  pt.x = (2 * pt.y + x) / angle;
  pt.y = (2 * pt.y - x) / angle;
}

void IsoUtils::getTileIndices(Point& pt, double tileWidth) {
  // floor keeps points just before the grid out of cell 0: -10 / 50 gives -1, where truncation
  // would give 0.
  pt.x = std::floor(pt.x / tileWidth);
  pt.y = std::floor(pt.y / tileWidth);
}

void IsoUtils::getRealTileIndices(Point& pt, double tileWidth) {
  pt.x /= tileWidth;
  pt.y /= tileWidth;
}

void IsoUtils::get2dFromTileIndices(Point& pt, double tileWidth) {
  pt.x *= tileWidth;
  pt.y *= tileWidth;
}

double IsoUtils::PointDistanceFast(const Point& p1, const Point& p2) { return std::hypot(p2.x - p1.x, p2.y - p1.y); }

double IsoUtils::DistanceIsometricPoint(const Point& point1, const Point& point2) {
  return Weighted(point1, point2, 0);
}

double IsoUtils::Weighted(const Point& p1, const Point& p2, double hitRange) {
  constexpr double HALF_PI = 1.5707963267948966;
  constexpr double HORIZONTAL_FACTOR = 1, VERTICAL_FACTOR = 2;
  double a = std::fabs(std::atan2(p2.y - p1.y, p2.x - p1.x));
  // Folds directions pointing left onto those pointing right, so 135 degrees counts as 45 and a
  // stays between 0 and pi / 2.
  if (a > HALF_PI) a = std::numbers::pi - a;
  // The hit range comes off before the weighting. For a gap of (30, 40) and a range of 10, d is
  // 40, the factor is about 1.59 and the result about 63.6.
  const double d = PointDistanceFast(p1, p2) - hitRange;
  return d * (HORIZONTAL_FACTOR + a / HALF_PI * (VERTICAL_FACTOR - HORIZONTAL_FACTOR));
}

std::shared_ptr<platform::display::Shape> IsoUtils::createIsoGrid(int cols, int rows, double tileWidth,
                                                                  double tileHeight, double tileAngle) {
  auto grid = std::make_shared<platform::display::Shape>();
  // The points are taken by value, as cartToIso changes them in place.
  const auto line = [&](Point a, Point b) {
    cartToIso(a, tileAngle);
    cartToIso(b, tileAngle);
    grid->DrawLine(a.x, a.y, b.x, b.y, 2, 0xFFFFFF);
  };
  const double width = cols * tileWidth, height = rows * tileHeight;
  // There is one more edge than there are cells, hence <= in both loops.
  for (int i = 0; i <= cols; ++i) line({i * tileWidth, 0}, {i * tileWidth, height});
  for (int j = 0; j <= rows; ++j) line({0, j * tileHeight}, {width, j * tileHeight});
  const std::array<std::pair<Point, std::uint32_t>, 4> corners{
      {{{0, 0}, 0xFF0000}, {{width, 0}, 0x00FF00}, {{0, height}, 0x0000FF}, {{width, height}, 0xFFFF00}}};
  for (auto [corner, color] : corners) {
    cartToIso(corner, tileAngle);
    grid->DrawEllipse(corner.x, corner.y, 5, 5, color);
  }
  return grid;
}

}  // namespace vodurozarorezi::isoengine
