// Vector shapes: their triangles, bounds and hit area.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Shape.h"

namespace platform::display {
namespace {

// Builds shapes from draw calls and checks them through hit tests, triangle counts and bounds,
// without rendering anything. Hit-tested shapes are held by shared_ptr because a hit yields the
// shape itself, which is compared with its owner; the bounds test needs no hit and keeps its shape
// on the stack.
TEST(ShapeTest, RingsAndArcsHitOnlyWhereFilled) {
  auto ring = std::make_shared<Shape>();
  ring->DrawArc(0, 0, 10, 5, 0, 2 * std::numbers::pi, 0xFFFFFF, 1, 32);
  EXPECT_EQ(ring->HitTest({7.5, 0}), ring);
  EXPECT_EQ(ring->HitTest({0, 0}), nullptr);
  EXPECT_EQ(ring->HitTest({11, 0}), nullptr);
  auto quarter = std::make_shared<Shape>();
  quarter->DrawArc(0, 0, 10, 0, 0, std::numbers::pi / 2, 0xFFFFFF, 1, 32);  // y points down
  EXPECT_EQ(quarter->HitTest({4, 4}), quarter);
  EXPECT_EQ(quarter->HitTest({-4, 4}), nullptr);
  EXPECT_EQ(quarter->HitTest({4, -4}), nullptr);
}

TEST(ShapeTest, ConcavePolygonIsTriangulatedWithoutFillingTheNotch) {
  auto s = std::make_shared<Shape>();
  const Point u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  s->DrawPolygon(u, 0xFF0000);
  // Eight corners give 8 - 2 = 6 triangles. The miss at (15, 25) lies in the notch, between x 10
  // and 20 and beyond y 10.
  EXPECT_EQ(s->TriangleCount(), 6u);
  EXPECT_EQ(s->HitTest({5, 25}), s);
  EXPECT_EQ(s->HitTest({15, 25}), nullptr);
  EXPECT_EQ(s->GetBounds(s.get()), (Rectangle{0, 0, 30, 30}));
}

TEST(ShapeTest, RectEllipseAndLineBounds) {
  Shape s;
  s.DrawRect(-5, -5, 10, 10, 0);
  s.DrawEllipse(20, 0, 5, 2, 0);
  s.DrawLine(0, 20, 10, 20, 4, 0);
  Rectangle b = s.BoundsIn(Matrix{});
  EXPECT_DOUBLE_EQ(b.x, -5);
  // The ellipse ends at 20 + 5 = 25; the line at y 20 adds half its thickness, giving 22.
  EXPECT_DOUBLE_EQ(b.Right(), 25);
  EXPECT_DOUBLE_EQ(b.Bottom(), 22);
  s.Clear();
  EXPECT_EQ(s.TriangleCount(), 0u);
}

}  // namespace
}  // namespace platform::display
