// The conversions between the flat plane, tile indices and map space, and the targeting
// distances.
#include <gtest/gtest.h>

#include <optional>

#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::isoengine {
namespace {

using Point = platform::display::Point;

// Runs the map's coordinate conversions and distance measures on worked numbers. A point passes
// from the flat plane to map space and back, and a flat point divides by the cell size to give a
// tile index. The distance functions weigh vertical gaps more than horizontal ones, first between
// points and then between objects. The last test measures the outline grid drawn for a map.
TEST(IsoUtilsTest, ConversionsBetweenTheThreeSpaces) {
  struct Case {
    const char* what;
    void (*convert)(Point&, double);
    double arg;
    Point in, out;
  };
  // At angle 2, (192, 64) becomes (192 - 64, (192 + 64) / 2) = (128, 128). Going back, (128, 150)
  // gives ((300 + 128) / 2, (300 - 128) / 2) = (214, 86), which lies in cell (3, 1).
  const Case cases[] = {
      {"top vertex of cell (3, 1)", IsoUtils::cartToIso, 2, {192, 64}, {128, 128}},
      {"map point back to the flat plane", IsoUtils::isoToCart, 2, {128, 150}, {214, 86}},
      {"a point left of the map", IsoUtils::isoToCart, 2, {-10, 3}, {-2, 8}},
      {"angle 4 forth", IsoUtils::cartToIso, 4, {64, 0}, {64, 16}},
      {"angle 4 back is no inverse", IsoUtils::isoToCart, 4, {64, 16}, {24, -8}},
      {"cell of a flat point", IsoUtils::getTileIndices, 64, {214, 86}, {3, 1}},
      {"floored, not cut toward zero", IsoUtils::getTileIndices, 64, {-2, 8}, {-1, 0}},
      {"real tile indices", IsoUtils::getRealTileIndices, 64, {96, -32}, {1.5, -0.5}},
      {"flat corner of a cell", IsoUtils::get2dFromTileIndices, 64, {3, 1}, {192, 64}},
  };
  for (const Case& c : cases) {
    // The conversions overwrite their argument, so each case works on a copy.
    Point p = c.in;
    c.convert(p, c.arg);
    EXPECT_DOUBLE_EQ(p.x, c.out.x) << c.what;
    EXPECT_DOUBLE_EQ(p.y, c.out.y) << c.what;
  }
}

TEST(IsoUtilsTest, ProjectionsAreInversesForAngleTwo) {
  for (const Point start : {Point{0, 0}, Point{214, 86}, Point{-64, 1000.5}, Point{4863, 4735}}) {
    Point p = start;
    IsoUtils::cartToIso(p, 2);
    IsoUtils::isoToCart(p, 2);
    EXPECT_DOUBLE_EQ(p.x, start.x);
    EXPECT_DOUBLE_EQ(p.y, start.y);
  }
}

TEST(IsoUtilsTest, DistancesCountVerticalGapsDouble) {
  const struct {
    Point to;
    // The diagonal is not a simple stretch of y, which would give 223.6. Its straight length of
    // 141.42 is multiplied by 1.5, halfway between the factors 1 and 2 of the two axes.
    double expected;
  } cases[] = {{{100, 0}, 100}, {{-100, 0}, 100}, {{0, 100}, 200}, {{0, -100}, 200}, {{100, 100}, 212.132}};
  for (const auto& c : cases)
    EXPECT_NEAR(IsoUtils::DistanceIsometricPoint({0, 0}, c.to), c.expected, 1e-3) << c.to.x << ", " << c.to.y;
  EXPECT_DOUBLE_EQ(IsoUtils::PointDistanceFast({1, 2}, {4, 6}), 5);
}

// What the distance reads of a movable map object.
struct Mover {
  double x = 0;
  Point PositionCenter;
  // Left empty, the feet position is used even when the centre is asked for.
  std::optional<Point> center;
  Point AddPos;
};

TEST(IsoUtilsTest, ObjectDistancesUseFeetOffsetsCentresAndHitRanges) {
  Mover a{100, {100, 232}, std::nullopt, {}};
  Mover b{100, {100, 232}, std::nullopt, {}};
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, b), 0) << "the angle of a zero vector is 0";
  // The range is subtracted from the distance with no floor at zero, so a negative result means
  // overlap.
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, b, false, 30), -30) << "overlapping hit ranges";

  Mover right{200, {200, 232}, std::nullopt, {}};
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, right), 100);
  // The feet, not the display position, give the height; x is the display's.
  Mover below{100, {999, 332}, std::nullopt, {}};
  // The feet differ by 332 - 232 = 100, which counts double. The 999 is ignored, since x is read
  // from the display.
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, below), 200);
  // A lifted anchor is taken off before measuring.
  Mover lifted{100, {100, 268}, std::nullopt, {0, 36}};
  // 268 - 36 = 232, level with the other object's feet.
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, lifted), 0);
  // The first object's targeting centre, when asked for.
  Mover centred{100, {100, 232}, Point{100, 132}, {}};
  // The centre is 100 above the other's feet, hence 200.
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(centred, a, true), 200);
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(centred, a, false), 0);
  EXPECT_DOUBLE_EQ(IsoUtils::DistanceIsometric(a, centred, true), 0) << "only object1's centre counts";
}

TEST(IsoUtilsTest, BuilderGridSpansTheMapDiamond) {
  // Four columns and three rows of 64. On the map the corners lie at x = -192 and 256, with the
  // bottom at y = 224, and the bounds are expected to reach 5 beyond them.
  const auto grid = IsoUtils::createIsoGrid(4, 3, 64, 64, 2);
  // 5 column edges and 4 row edges (two triangles each), and four corner dots.
  EXPECT_EQ(grid->TriangleCount(), (5 + 4) * 2 + 4 * 32);
  const auto bounds = grid->GetBounds(grid.get());
  EXPECT_NEAR(bounds.x, -3 * 64 - 5, 1.5) << "the left corner is the last row's";
  EXPECT_NEAR(bounds.x + bounds.width, 4 * 64 + 5, 1.5) << "the right corner is the last column's";
  EXPECT_NEAR(bounds.y + bounds.height, (4 + 3) * 64 / 2.0 + 5, 1.5);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
