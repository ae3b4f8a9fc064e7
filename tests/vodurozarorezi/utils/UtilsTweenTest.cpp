// Utils' helpers that run on the frame loop's juggler, and the pie slice.
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::utils {
namespace {

// Steps of 50 ms: the first falls in the waiting time, five more reach 0.3 s with the item moving,
// and the last four reach 0.5 s, when it must stand exactly at its start again.
TEST(UtilsTweenTest, ShakeMovesAwayThenComesBack) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  platform::app::JugglerHookup hookup(h.App());
  auto item = std::make_shared<platform::display::Quad>(10, 10);
  item->x = 10;
  item->y = 20;
  Random::Seed(3);
  Utils::ShakeTween(item, 2, 5);
  h.Step(1, 50);
  EXPECT_EQ(item->x, 10) << "the shake waits 0.1 s";
  double furthest = 0;
  for (int i = 0; i < 5; ++i) {
    h.Step(1, 50);
    // A single frame may land close to the start, so the largest distance over the five frames is
    // what has to exceed 1.
    furthest = std::max(furthest, std::hypot(item->x - 10, item->y - 20));
    ASSERT_LE(item->x, 16);
    ASSERT_LE(item->y, 26);
  }
  EXPECT_GT(furthest, 1);
  h.Step(4, 50);
  EXPECT_EQ(item->x, 10);
  EXPECT_EQ(item->y, 20);
}

TEST(UtilsTweenTest, PieSlicesReachTwiceTheRadius) {
  struct Case {
    double start, end;
    platform::display::Rectangle bounds;
  };
  // This is 14.14, the height at 45 degrees of a point 20 from the centre. The slice from 0 to 180
  // is only that high because its outline has no point at 90 degrees. From 90 to 0 the slice runs
  // on through 180 and 270.
  const double d = 20 * std::sqrt(0.5);
  for (const Case& c :
       {Case{0, 90, {0, 0, 20, 20}}, Case{0, 180, {-20, 0, 40, d}}, Case{90, 0, {-20, -d, 40, 20 + d}}}) {
    platform::display::Shape shape;
    Utils::DrawPieChart(shape, 10, c.start, c.end, 0xFF0000);
    const auto b = shape.GetBounds(&shape);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-6) << c.start << "-" << c.end;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-6) << c.start << "-" << c.end;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-6) << c.start << "-" << c.end;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-6) << c.start << "-" << c.end;
  }
}

}  // namespace
}  // namespace vodurozarorezi::utils
