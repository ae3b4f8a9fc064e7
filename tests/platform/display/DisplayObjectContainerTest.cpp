// Child management, the stable sort, bounds of groups and recursive dispose.
#include <gtest/gtest.h>

#include <algorithm>

#include "AllocationCounter.h"
#include "platform/display/DisplayEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

std::shared_ptr<Quad> Named(const std::string& name, double size = 1) {
  auto q = std::make_shared<Quad>(size, size);
  q->name = name;
  return q;
}

// Joins the names in child order, from the bottom to the top, so a whole child list can be
// compared as one short string.
std::string Order(const DisplayObjectContainer& c) {
  std::string s;
  for (const auto& child : c.Children()) s += child->name;
  return s;
}

TEST(DisplayObjectContainerTest, ChildListOperations) {
  auto s = std::make_shared<Sprite>();
  auto a = Named("a"), b = Named("b"), c = Named("c");
  s->AddChild(a);
  s->AddChild(b);
  s->AddChildAt(c, 0);
  EXPECT_EQ(Order(*s), "cab");
  // A negative index counts from the end, so -1 is the topmost child.
  EXPECT_EQ(s->GetChildAt(-1), b);
  EXPECT_EQ(s->GetChildByName("a"), a);
  EXPECT_EQ(s->GetChildByName("zz"), nullptr);
  EXPECT_EQ(s->GetChildIndex(a.get()), 1);
  s->SetChildIndex(c.get(), 2);
  EXPECT_EQ(Order(*s), "abc");
  s->SwapChildren(a.get(), c.get());
  EXPECT_EQ(Order(*s), "cba");
  // Swapping positions 0 and 1 turns "cba" into "bca".
  s->SwapChildrenAt(0, 1);
  EXPECT_EQ(Order(*s), "bca");
  s->AddChild(b);  // re-adding moves to the top
  EXPECT_EQ(Order(*s), "cab");
  EXPECT_TRUE(s->Contains(a.get()));
  // A container counts as containing itself.
  EXPECT_TRUE(s->Contains(s.get()));
  EXPECT_EQ(s->RemoveChildAt(0), c);
  EXPECT_EQ(c->Parent(), nullptr);
  // Removing an object that is no longer a child is not an error; it returns null.
  EXPECT_EQ(s->RemoveChild(c.get()), nullptr);
  s->RemoveChildren();
  EXPECT_EQ(s->NumChildren(), 0);
}

TEST(DisplayObjectContainerTest, AddingMovesAChildFromItsOldParent) {
  auto p1 = std::make_shared<Sprite>(), p2 = std::make_shared<Sprite>();
  auto a = Named("a");
  p1->AddChild(a);
  // No explicit removal is needed: adding takes the child off its old parent first, so it never
  // has two.
  p2->AddChild(a);
  EXPECT_EQ(p1->NumChildren(), 0);
  EXPECT_EQ(a->Parent(), p2.get());
}

TEST(DisplayObjectContainerTest, ProgrammingErrorsThrow) {
  auto s = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
  s->AddChild(inner);
  EXPECT_THROW(s->AddChildAt(Named("x"), 5), std::out_of_range);
  EXPECT_THROW(s->GetChildAt(3), std::out_of_range);
  // Unlike GetChildAt, removal does not accept a negative index.
  EXPECT_THROW(s->RemoveChildAt(-1), std::out_of_range);
  // Adding a container to itself, or an ancestor to its descendant as in the next line, would make
  // the tree a cycle, on which recursive walks would never end.
  EXPECT_THROW(s->AddChild(s), std::invalid_argument);
  EXPECT_THROW(inner->AddChild(s), std::invalid_argument);
  EXPECT_THROW(s->AddChild(nullptr), std::invalid_argument);
  auto stranger = Named("x");
  EXPECT_THROW(s->SetChildIndex(stranger.get(), 0), std::invalid_argument);
}

TEST(DisplayObjectContainerTest, SortChildrenIsStable) {
  auto s = std::make_shared<Sprite>();
  // name: letter shows the order of adding, y the sort key
  const std::pair<const char*, double> items[] = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 1}, {"f", 2}};
  for (auto [n, y] : items) {
    auto q = Named(n);
    q->y = y;
    s->AddChild(q);
  }
  s->SortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y < r.y; });
  // The keys give d at 0, then b and e at 1, then a, c and f at 2, each group in its order of
  // adding.
  EXPECT_EQ(Order(*s), "dbeacf");
  s->SortChildren([](const DisplayObject&, const DisplayObject&) { return false; });
  EXPECT_EQ(Order(*s), "dbeacf") << "all equal: nothing moves";
}

// Lists longer than one insertion run go through the merges: the result is the standard stable
// sort's, and sorting the same children again, as a layer does every frame, allocates nothing.
TEST(DisplayObjectContainerTest, LongSortsAreStableAndAllocateNothingOnceWarm) {
  for (const int n : {17, 40, 333}) {
    SCOPED_TRACE(n);
    auto s = std::make_shared<Sprite>();
    std::vector<std::pair<double, int>> expected;
    for (int i = 0; i < n; ++i) {
      auto q = std::make_shared<Quad>(1, 1);
      // Only 11 different values occur, so the longer lists are full of ties. The x below records
      // the order of adding, which reveals any tie that was swapped.
      q->y = static_cast<double>((i * 37) % 11);
      q->x = i;
      s->AddChild(q);
      expected.emplace_back(q->y, i);
    }
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const auto byY = [](const DisplayObject& l, const DisplayObject& r) { return l.y < r.y; };
    s->SortChildren(byY);
    for (int i = 0; i < n; ++i) ASSERT_EQ(s->GetChildAt(i)->x, expected[static_cast<std::size_t>(i)].second);
    // Turned around, so the second sort has work to do, then sorted again.
    for (const auto& child : s->Children()) child->y = -child->y;
    // Converted before counting starts, so that anything this conversion allocates is left out.
    const DisplayObjectContainer::Comparator comparator = byY;
    support::AllocationCounter counter;
    // The comma makes the allocation happen before the count is read. Without this proof that the
    // counter works, an unchanged count later would mean nothing.
    EXPECT_GT((std::make_unique<int>(1), counter.Count()), 0u) << "the counter sees allocations";
    const std::size_t before = counter.Count();
    s->SortChildren(comparator);
    s->SortChildren(comparator);
    EXPECT_EQ(counter.Count(), before);
    // Checks only the order of the keys; stability was covered by the first sort.
    for (int i = 1; i < n; ++i) ASSERT_LE(s->GetChildAt(i - 1)->y, s->GetChildAt(i)->y);
  }
}

TEST(DisplayObjectContainerTest, SortByKeysIsStableAndChecksItsKeys) {
  auto s = std::make_shared<Sprite>();
  for (const char* n : {"a", "b", "c", "d", "e"}) s->AddChild(Named(n));
  // Keys belong to children by position: b and e share -1, d has 0, a and c share 2, which gives
  // "bedac".
  const std::int32_t keys[] = {2, -1, 2, 0, -1};
  s->SortChildrenByKeys(keys);
  EXPECT_EQ(Order(*s), "bedac");
  const std::int32_t tooFew[] = {1, 2};
  EXPECT_THROW(s->SortChildrenByKeys(tooFew), std::invalid_argument);
  // The rejected call must leave the order as it was.
  EXPECT_EQ(Order(*s), "bedac");
  std::vector<std::int32_t> many;
  for (int i = 0; i < 100; ++i) {
    s->AddChild(Named("x"));
  }
  for (int i = 0; i < s->NumChildren(); ++i) many.push_back((i * 31) % 7);
  // This first sort may allocate its working storage. The next one applies the same keys to the
  // new order, so it has real work to do and must manage without allocating.
  s->SortChildrenByKeys(many);
  support::AllocationCounter counter;
  s->SortChildrenByKeys(many);
  EXPECT_EQ(counter.Count(), 0u);
}

TEST(DisplayObjectContainerTest, BoundsUniteTheChildren) {
  auto root = std::make_shared<Sprite>();
  auto s = std::make_shared<Sprite>();
  root->AddChild(s);
  Rectangle empty = s->GetBounds(root.get());
  EXPECT_EQ(empty.width, 0);
  auto a = Named("a", 10), b = Named("b", 10);
  b->x = 20;
  b->y = -5;
  s->AddChild(a);
  s->AddChild(b);
  s->x = 100;
  s->scaleX = -1;
  // Unscaled, the children span 0 to 30 across and -5 to 10 down. The scale of -1 mirrors the
  // first range to -30 to 0, and the shift by 100 makes it 70 to 100.
  Rectangle r = s->GetBounds(root.get());
  EXPECT_DOUBLE_EQ(r.x, 70);
  EXPECT_DOUBLE_EQ(r.y, -5);
  EXPECT_DOUBLE_EQ(r.width, 30);
  EXPECT_DOUBLE_EQ(r.height, 15);
}

TEST(DisplayObjectContainerTest, DisposeIsRecursiveAndAListenerMayRemoveDuringRemoval) {
  auto s = std::make_shared<Sprite>();
  auto a = Named("a"), b = Named("b");
  s->AddChild(a);
  s->AddChild(b);
  // The listener removes a second child while the container is still removing the first, so the
  // list changes in the middle of the operation.
  a->AddEventListener(DisplayEvent::REMOVED, [&](core::Event&) { b->RemoveFromParent(); });
  s->RemoveChild(a.get());
  EXPECT_EQ(s->NumChildren(), 0);
  auto c = Named("c");
  s->AddChild(c);
  s->Dispose();
  EXPECT_TRUE(c->IsDisposed());
  EXPECT_EQ(c->Parent(), nullptr);
  // Disposing a second time must do no harm.
  s->Dispose();
}

}  // namespace
}  // namespace platform::display
