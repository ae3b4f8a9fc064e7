// Vertical and horizontal layouts: gap, padding and alignment, and the content size they report.
#include <gtest/gtest.h>

#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::controls {
namespace {

std::vector<std::shared_ptr<display::DisplayObject>> Items() {
  auto a = std::make_shared<display::Quad>(100, 20);
  auto b = std::make_shared<display::Quad>(60, 40);
  b->pivotX = 30;  // placed by its bounds, not its origin
  b->x = 500;
  return {a, b};
}

TEST(LayoutTest, VerticalPlacesByGapPaddingAndAlignment) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    double ax, ay, bx, by;
  };
  // view 200 x 200; padding 10; gap 5; the column is 65 high inside 180
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 10, 10, 10, 35},
      {HorizontalAlign::Center, VerticalAlign::Middle, 50, 67.5, 70, 92.5},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 90, 125, 130, 150},
  };
  for (const auto& c : cases) {
    auto items = Items();
    VerticalLayout layout;
    layout.gap = 5;
    layout.SetPadding(10);
    layout.horizontalAlign = c.h;
    layout.verticalAlign = c.v;
    ContentSize size = layout.Arrange(items, 200, 200);
    EXPECT_DOUBLE_EQ(size.width, 200);
    EXPECT_DOUBLE_EQ(size.height, 85);
    auto a = items[0]->BoundsIn(items[0]->TransformationMatrix());
    auto b = items[1]->BoundsIn(items[1]->TransformationMatrix());
    EXPECT_DOUBLE_EQ(a.x, c.ax);
    EXPECT_DOUBLE_EQ(a.y, c.ay);
    EXPECT_DOUBLE_EQ(b.x, c.bx);
    EXPECT_DOUBLE_EQ(b.y, c.by);
  }
}

TEST(LayoutTest, HorizontalPlacesSideBySideAndReportsTheRow) {
  auto items = Items();
  HorizontalLayout layout;
  layout.gap = 8;
  layout.paddingLeft = 4;
  layout.paddingRight = 6;
  layout.verticalAlign = VerticalAlign::Middle;
  ContentSize size = layout.Arrange(items, 100, 40);  // the row is wider than the view
  EXPECT_DOUBLE_EQ(size.width, 4 + 100 + 8 + 60 + 6);
  EXPECT_DOUBLE_EQ(size.height, 40);
  auto a = items[0]->BoundsIn(items[0]->TransformationMatrix());
  auto b = items[1]->BoundsIn(items[1]->TransformationMatrix());
  EXPECT_DOUBLE_EQ(a.x, 4);
  EXPECT_DOUBLE_EQ(a.y, 10);
  EXPECT_DOUBLE_EQ(b.x, 112);
  EXPECT_DOUBLE_EQ(b.y, 0);
}

}  // namespace
}  // namespace platform::controls
