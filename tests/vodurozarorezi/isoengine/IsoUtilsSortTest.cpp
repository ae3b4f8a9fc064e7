// The depth sort: the ground layer's y-order and the topological order of the layer that tiles
// and objects share.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "AllocationCounter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::isoengine {
namespace {

// Sorts layers of hand-made depth boxes and checks the draw order that results. Children are first
// put in order of display y, then x. A depth-first visit in that order numbers each child after
// the ones behind it, and the numbers become the child order. The expected orders come from small
// written cases and from a plain reference implementation run on random layers. A last test
// watches the sort's memory use over repeated frames.
struct Box {
  const char* name;
  double minX, maxX, minY, maxY;
  double y = 0;  // display y, the first sort key
  double x = 0;
};

// The bounds are written directly, without UpdateDepthBox, and TileRealPos stays at its default.
// The sort therefore has to work from the bounds as they stand.
std::shared_ptr<IsoSprite> Sortable(const Box& b) {
  auto s = std::make_shared<IsoSprite>();
  s->name = b.name;
  s->minX = b.minX;
  s->maxX = b.maxX;
  s->minY = b.minY;
  s->maxY = b.maxY;
  s->x = b.x;
  s->y = b.y;
  return s;
}

// Children are listed from back to front, so the last letter is the one drawn on top.
std::string Order(const platform::display::DisplayObjectContainer& layer) {
  std::string s;
  for (const auto& child : layer.Children()) s += child->name;
  return s;
}

std::string SortedOrder(std::initializer_list<Box> boxes) {
  platform::display::Sprite layer;
  for (const Box& b : boxes) layer.AddChild(Sortable(b));
  IsoUtils::SortLayer(layer);
  return Order(layer);
}

// A tile as the map display places it: a point box at its cell's centre, or a fence's box.
Box Tile(const char* name, double column, double row, double maxXRelative = 0, double maxYRelative = 0) {
  // Tile("F", 2, 2, 5.5) gives x from 2.5 to 8, y fixed at 2.5, and display position (0, 128). The
  // extent stretches only the upper bound, so the box starts at the cell's centre.
  return {name,
          column + 0.5,
          column + 0.5 + maxXRelative,
          row + 0.5,
          row + 0.5 + maxYRelative,
          (column + row) * 32,
          (column - row) * 64};
}

// B counts as behind A when B's minimum lies below A's maximum on both axes. The comparison is
// strict, so equal points are unrelated (1 < 1 fails), while equal boxes with extent are each
// behind the other. In such a cycle the first in y-order is entered first but numbered last, so it
// ends on top.
TEST(IsoUtilsSortTest, NearerThingsAreDrawnAfterWhatIsBehindThem) {
  const struct {
    const char* what;
    std::initializer_list<Box> boxes;  // in y-order
    const char* drawn;
  } cases[] = {
      {"a point behind another", {{"A", 2.5, 2.5, 2.5, 2.5, 0}, {"B", 3.5, 3.5, 3.5, 3.5, 1}}, "AB"},
      {"the box order wins over the y-order", {{"B", 3.5, 3.5, 3.5, 3.5, 0}, {"A", 2.5, 2.5, 2.5, 2.5, 1}}, "AB"},
      {"unrelated boxes keep the y-order", {{"A", 2.5, 2.5, 4.5, 4.5, 0}, {"B", 3.5, 3.5, 3.5, 3.5, 1}}, "AB"},
      {"unrelated boxes keep the y-order (turned)", {{"B", 3.5, 3.5, 3.5, 3.5, 0}, {"A", 2.5, 2.5, 4.5, 4.5, 1}}, "BA"},
      {"overlapping boxes: the first in y-order ends on top", {{"A", 0, 2, 0, 2, 0}, {"B", 1, 3, 1, 3, 1}}, "BA"},
      {"equal point boxes are not behind each other", {{"A", 1, 1, 1, 1, 0}, {"B", 1, 1, 1, 1, 1}}, "AB"},
      {"equal boxes with extent are each behind the other", {{"A", 1, 2, 1, 2, 0}, {"B", 1, 2, 1, 2, 1}}, "BA"},
      {"a chain is drawn from the back",
       {{"C", 4.5, 4.5, 4.5, 4.5, 0}, {"A", 2.5, 2.5, 2.5, 2.5, 1}, {"B", 3.5, 3.5, 3.5, 3.5, 2}},
       "ABC"},
      {"one child", {{"A", 5, 5, 5, 5, 0}}, "A"},
      // A fence along the columns from cell (2, 2): x from 2.5 to 8, y 2.5.
      {"an object on the fence's far side is behind it", {Tile("F", 2, 2, 5.5), {"O", 5, 5, 2, 2, 0}}, "OF"},
      {"the fence is behind an object beside its middle", {{"O", 5, 5, 3, 3, 0}, Tile("F", 2, 2, 5.5)}, "FO"},
      {"a fence along the rows hides what is beyond it", {Tile("G", 2, 2, 0, 5.5), {"O", 2, 2, 5, 5, 0}}, "OG"},
  };
  for (const auto& c : cases) EXPECT_EQ(SortedOrder(c.boxes), c.drawn) << c.what;
}

TEST(IsoUtilsSortTest, DepthsRunWithoutGapsAndEveryChildIsNumbered) {
  platform::display::Sprite layer;
  std::vector<std::shared_ptr<IsoSprite>> all;
  for (int i = 0; i < 6; ++i) {
    // The boxes advance in x while they fall back in y, and display y repeats as 0, 1, 2. The
    // y-order, the box order and the insertion order therefore all differ.
    all.push_back(Sortable({"x", i * 0.7, i * 0.7 + 1, (5 - i) * 0.3, (5 - i) * 0.3 + 2, double(i % 3)}));
    layer.AddChild(all.back());
  }
  IsoUtils::SortLayer(layer);
  for (int i = 0; i < layer.NumChildren(); ++i) {
    const auto* s = dynamic_cast<const IsoSortable*>(layer.GetChildAt(i).get());
    // After the sort, depth equals child index. A gap or a repeated number would show here, as
    // would a child the visit missed.
    EXPECT_EQ(s->IsoDepth, i);
    EXPECT_EQ(s->IsoVisitedFlag, 1);
  }
}

// The numbering as the rule states it, step by step: y-order, behind lists, a depth-first visit
// that uses them up. The sort must give the same order on any layer.
std::vector<const platform::display::DisplayObject*> ReferenceOrder(std::vector<std::shared_ptr<IsoSprite>> children) {
  // Stable, so children with equal y and x keep their insertion order. SortLayer has to break ties
  // the same way to match.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return IsoUtils::SortOnY(*a, *b) < 0; });
  const std::size_t n = children.size();
  std::vector<std::vector<std::size_t>> behind(n);
  // Indices follow the y-order, so each behind list is also in y-order. That fixes the order in
  // which the visit descends.
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      if (b != a && children[b]->minX < children[a]->maxX && children[b]->minY < children[a]->maxY)
        behind[a].push_back(b);
  std::vector<int> flag(n, 0), depth(n, 0);
  int counter = 0;
  std::function<void(std::size_t)> visit = [&](std::size_t o) {
    if (flag[o]) return;
    // Marked before descending. Mutually overlapping boxes form cycles, and the recursion would
    // not end if the flag were set afterwards.
    flag[o] = 1;
    for (const std::size_t b : behind[o]) visit(b);
    // The number is taken on the way out, once everything reachable behind this child has its own.
    depth[o] = counter++;
  };
  for (std::size_t o = 0; o < n; ++o) visit(o);
  std::vector<const platform::display::DisplayObject*> order(n);
  for (std::size_t i = 0; i < n; ++i) order[static_cast<std::size_t>(depth[i])] = children[i].get();
  return order;
}

TEST(IsoUtilsSortTest, AnyLayerIsOrderedAsTheRuleSays) {
  // A fixed seed gives the same layers on each run with a given library, so a failing round can be
  // repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 40; ++round) {
    // Layers grow from 1 to 118 children, while the cell range widens from 0..2 to 0..11.
    const int n = 1 + round * 3;
    std::uniform_int_distribution<int> cell(0, 2 + round / 4);  // few cells: many ties and overlaps
    std::vector<std::shared_ptr<IsoSprite>> children;
    platform::display::Sprite layer;
    for (int i = 0; i < n; ++i) {
      Box b{"x", cell(random) + 0.5, 0, cell(random) + 0.5, 0, 0, 0};
      b.maxX = b.minX + (i % 4 == 0 ? 5.5 : i % 7 == 0 ? 1 : 0);
      b.maxY = b.minY + (i % 5 == 0 ? 5.5 : 0);
      // The display position is drawn independently of the box, so the y-order often contradicts
      // the box order.
      b.y = cell(random) * 32, b.x = cell(random) * 64;
      children.push_back(Sortable(b));
      // Both lists receive the children in the same order, which matters for ties in the stable
      // sort.
      layer.AddChild(children.back());
    }
    const auto expected = ReferenceOrder(children);
    IsoUtils::SortLayer(layer);
    ASSERT_EQ(layer.NumChildren(), n);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(layer.GetChildAt(i).get(), expected[static_cast<std::size_t>(i)]) << "round " << round;
  }
}

TEST(IsoUtilsSortTest, OtherDisplaysGoBelowTheSortables) {
  platform::display::Sprite layer;
  auto plain = std::make_shared<platform::display::Sprite>();
  plain->name = "p";
  // Its y of 10 is larger than that of both sortables, so by y alone it would come last. A display
  // without a depth box is put first instead.
  plain->y = 10;
  layer.AddChild(Sortable({"B", 3.5, 3.5, 3.5, 3.5, 0}));
  layer.AddChild(plain);
  layer.AddChild(Sortable({"A", 2.5, 2.5, 2.5, 2.5, 1}));
  IsoUtils::SortLayer(layer);
  EXPECT_EQ(Order(layer), "pAB");
}

TEST(IsoUtilsSortTest, YOrderComparesYThenX) {
  platform::display::Sprite a, b;
  const struct {
    double ay, ax, by, bx;
    int expected;
  } cases[] = {{1, 0, 2, 0, -1}, {2, 0, 1, 0, 1}, {1, 5, 1, 6, -1}, {1, 6, 1, 5, 1}, {1, 5, 1, 5, 0}};
  for (const auto& c : cases) {
    a.y = c.ay, a.x = c.ax, b.y = c.by, b.x = c.bx;
    EXPECT_EQ(IsoUtils::SortOnY(a, b), c.expected);
  }
  IsoSprite d1, d2;
  d1.IsoDepth = 3, d2.IsoDepth = 7;
  EXPECT_EQ(IsoUtils::SortOnIsoDepth(d1, d2), -1);
  EXPECT_EQ(IsoUtils::SortOnIsoDepth(d2, d1), 1);
  EXPECT_EQ(IsoUtils::SortOnIsoDepth(d1, d1), 0);
}

// A layer re-sorted every other frame, as the view does: once its storage has grown, a sort of
// 300 moving sprites and still images allocates nothing.
TEST(IsoUtilsSortTest, ARepeatedSortAllocatesNothing) {
  platform::display::Sprite layer;
  auto texture = platform::display::Texture::Headless(8, 8);
  // Plain pointers are enough here because the layer owns the displays for the whole test.
  std::vector<IsoSortable*> boxes;
  for (int i = 0; i < 300; ++i) {
    if (i % 2) {
      auto image = std::make_shared<IsoImage>(texture);
      boxes.push_back(image.get());
      layer.AddChild(image);
    } else {
      auto sprite = std::make_shared<IsoSprite>();
      boxes.push_back(sprite.get());
      layer.AddChild(sprite);
    }
  }
  const auto place = [&](int frame) {
    for (int i = 0; i < 300; ++i) {
      // The steps 7 and 13 scatter the boxes over a 40 by 40 grid, and the frame number moves them
      // on. Every fifth one is 5.5 long.
      const double c = (i * 7 + frame) % 40 + 0.5, r = (i * 13 + frame * 3) % 40 + 0.5;
      auto* box = boxes[static_cast<std::size_t>(i)];
      box->minX = c, box->maxX = c + (i % 5 == 0 ? 5.5 : 0), box->minY = box->maxY = r;
      // The depth fields and the display position sit in separate bases of the same object, so
      // this casts across from one to the other.
      auto* display = dynamic_cast<platform::display::DisplayObject*>(box);
      display->x = (c - r) * 64, display->y = (c + r) * 32;
    }
  };
  // These four sorts let the storage grow to what the frames 0 to 3 need. The counted loop uses
  // the same frames in another order, so it asks for no more than has been reached already.
  for (int frame = 0; frame < 4; ++frame) {
    place(frame);
    IsoUtils::SortLayer(layer);
  }
  support::AllocationCounter counter;
  for (const int frame : {1, 3, 0, 2}) {
    place(frame);
    IsoUtils::SortLayer(layer);
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
