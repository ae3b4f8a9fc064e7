// Vertical and horizontal layouts: gap, padding and alignment, and the content size they report.
#include <gtest/gtest.h>

#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::controls {
namespace {

// Makes new items on each call, because Arrange moves them. The second one starts with a pivot and
// a stray x, so a layout that ignored the pivot or kept the old position would miss the expected
// places.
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
    // Across the column the reported size is the view's 200, since the widest item with its
    // padding needs only 120. Along the column it is the content, 65 + 20 = 85, even though the
    // view is higher.
    EXPECT_DOUBLE_EQ(size.width, 200);
    EXPECT_DOUBLE_EQ(size.height, 85);
    auto a = items[0]->BoundsIn(items[0]->TransformationMatrix());
    // Bounds taken through the item's own matrix include its position and pivot. With the pivot at
    // 30, a left edge at 10 means that x itself is 40.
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
  // The sum is 178, more than the view's 100: the content size is not cut to the view.
  EXPECT_DOUBLE_EQ(size.width, 4 + 100 + 8 + 60 + 6);
  EXPECT_DOUBLE_EQ(size.height, 40);
  auto a = items[0]->BoundsIn(items[0]->TransformationMatrix());
  auto b = items[1]->BoundsIn(items[1]->TransformationMatrix());
  EXPECT_DOUBLE_EQ(a.x, 4);
  EXPECT_DOUBLE_EQ(a.y, 10);
  // The left padding, the first item and the gap: 4 + 100 + 8 = 112. The item's height of 40 fills
  // the view, so it stands at y = 0.
  EXPECT_DOUBLE_EQ(b.x, 112);
  EXPECT_DOUBLE_EQ(b.y, 0);
}

// The two layouts are one routine over an axis: a horizontal layout of the transposed items with
// the transposed settings places every item at the transposed place of the vertical one.
TEST(LayoutTest, HorizontalIsTheVerticalLayoutTransposed) {
  // Items for one vertical run; row below makes the same two with width and height swapped. Both
  // are called inside the loops because each Arrange moves its items.
  const auto column = [] {
    auto a = std::make_shared<display::Quad>(100, 20);
    auto b = std::make_shared<display::Quad>(60, 40);
    return std::vector<std::shared_ptr<display::DisplayObject>>{a, b};
  };
  const auto row = [] {
    auto a = std::make_shared<display::Quad>(20, 100);
    auto b = std::make_shared<display::Quad>(40, 60);
    return std::vector<std::shared_ptr<display::DisplayObject>>{a, b};
  };
  // Both arrays run from start through centre to end, so the same index means the same alignment
  // on either axis.
  const HorizontalAlign horizontalAligns[] = {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right};
  const VerticalAlign verticalAligns[] = {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom};
  // The column needs 20 + 7 + 40 and paddings of 1 and 3, 71 in all, which lies between the two
  // view lengths.
  for (double viewAlong : {50.0, 300.0}) {  // a line longer and shorter than the view
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(std::to_string(viewAlong) + " " + std::to_string(i) + " " + std::to_string(j));
        VerticalLayout vertical;
        vertical.gap = 7;
        vertical.paddingTop = 1, vertical.paddingRight = 2, vertical.paddingBottom = 3, vertical.paddingLeft = 4;
        vertical.horizontalAlign = horizontalAligns[i];
        vertical.verticalAlign = verticalAligns[j];
        HorizontalLayout horizontal;
        horizontal.gap = 7;
        // Transposing swaps top with left and right with bottom. The four paddings differ, so
        // taking one side for another would shift an item or change the size.
        horizontal.paddingLeft = 1, horizontal.paddingBottom = 2, horizontal.paddingRight = 3,
        horizontal.paddingTop = 4;
        // The indices cross over: i is the alignment across the line and j the one along it, in
        // both layouts.
        horizontal.verticalAlign = verticalAligns[i];
        horizontal.horizontalAlign = horizontalAligns[j];
        auto v = column();
        auto h = row();
        const ContentSize vs = vertical.Arrange(v, 150, viewAlong);
        // The view is transposed as well: 150 is the size across the line in both calls, so it
        // moves from the width to the height.
        const ContentSize hs = horizontal.Arrange(h, viewAlong, 150);
        EXPECT_DOUBLE_EQ(vs.width, hs.height);
        EXPECT_DOUBLE_EQ(vs.height, hs.width);
        for (std::size_t k = 0; k < v.size(); ++k) {
          const auto vb = v[k]->BoundsIn(v[k]->TransformationMatrix());
          const auto hb = h[k]->BoundsIn(h[k]->TransformationMatrix());
          // Each x is compared with the other layout's y, for every item, so a difference in order
          // or in gap shows up too.
          EXPECT_DOUBLE_EQ(vb.x, hb.y);
          EXPECT_DOUBLE_EQ(vb.y, hb.x);
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform::controls
