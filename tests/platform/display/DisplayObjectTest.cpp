// Transforms, bounds, coordinate conversion, hit testing and lifetime of display objects.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/DisplayEvent.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {
// Builds small trees of display objects and checks the numbers and pointers they report, without
// drawing a frame. The first tests go from position, pivot, scale, skew and rotation to a matrix,
// on to bounds and other coordinate spaces, and back from a matrix to the fields. The later ones
// follow the parent chain through hit tests, disposal and stage events.
constexpr double PI = std::numbers::pi;

// Compares within 1e-9 because the cosine of PI / 2 comes out near 6e-17 instead of 0, which
// leaves turned bounds a hair off whole numbers.
void ExpectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

// A local point loses the pivot, is scaled, turned, then moved to (x, y). For "pivot with scale"
// the left edge is 10 + (0 - 10) * 2 = -10 and the right edge 10 + (10 - 10) * 2 = 10, so the
// width is 20. The table fills the fields by position, so their order matters.
struct BoundsCase {
  const char* name;
  double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
  Rectangle expected;  // of a 10 x 20 quad in its parent
};

// A quarter turn sends (x, y) to (-y, x), so the quad spans -20..0 by 0..10. A mirror moves the
// origin of the bounds and leaves their size positive.
TEST(DisplayObjectTest, BoundsInParentFollowTheTransform) {
  const BoundsCase cases[] = {
      {"plain", 5, 6, 0, 0, 1, 1, 0, {5, 6, 10, 20}},
      {"scaled", 0, 0, 0, 0, 2, 0.5, 0, {0, 0, 20, 10}},
      {"mirrored x", 0, 0, 0, 0, -1, 1, 0, {-10, 0, 10, 20}},
      {"mirrored y", 0, 0, 0, 0, 1, -2, 0, {0, -40, 10, 40}},
      {"pivot centred", 50, 50, 5, 10, 1, 1, 0, {45, 40, 10, 20}},
      {"rotated a quarter", 0, 0, 0, 0, 1, 1, PI / 2, {-20, 0, 20, 10}},
      {"rotated half round the pivot", 50, 50, 5, 10, 1, 1, PI, {45, 40, 10, 20}},
      {"pivot with scale", 10, 10, 10, 0, 2, 1, 0, {-10, 10, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 20);
    q->x = c.x;
    q->y = c.y;
    q->pivotX = c.pivotX;
    q->pivotY = c.pivotY;
    q->scaleX = c.scaleX;
    q->scaleY = c.scaleY;
    q->rotation = c.rotation;
    parent->AddChild(q);
    ExpectRect(q->GetBounds(parent.get()), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST(DisplayObjectTest, NestedTransformsConvertBothWays) {
  auto stage = std::make_shared<Stage>(400, 300);
  auto outer = std::make_shared<Sprite>();
  outer->x = 100;
  outer->y = 50;
  outer->rotation = PI / 2;
  outer->scaleX = -2;
  auto inner = std::make_shared<Sprite>();
  inner->x = 10;
  inner->pivotX = 3;
  inner->pivotY = 4;
  inner->scaleY = 0.5;
  inner->skewX = 0.2;
  stage->AddChild(outer);
  outer->AddChild(inner);

  Point local{7, -3};
  Point global = inner->LocalToGlobal(local);
  Point back = inner->GlobalToLocal(global);
  EXPECT_NEAR(back.x, local.x, 1e-9);
  EXPECT_NEAR(back.y, local.y, 1e-9);
  // inner's origin: pivot (3, 4) ends at inner's x in outer = (10, 0); -(3,4) scaled by (1, 0.5)
  // and skewed; then outer mirrors x, scales by 2 and turns a quarter.
  Point origin = outer->LocalToGlobal({10, 0});
  // (10, 0) scales to (-20, 0), the quarter turn makes it (0, -20), and outer's position brings it
  // to (100, 30).
  EXPECT_NEAR(origin.x, 100, 1e-9);
  EXPECT_NEAR(origin.y, 50 - 20, 1e-9);
  // Matrix to a sibling space goes through the common ancestor.
  auto sibling = std::make_shared<Sprite>();
  sibling->x = -30;
  stage->AddChild(sibling);
  Point viaSibling = inner->GetTransformationMatrix(sibling.get()).TransformPoint(local);
  // The sibling's origin lies at stage x -30, so a stage point reads 30 higher in its space.
  EXPECT_NEAR(viaSibling.x, global.x + 30, 1e-9);
  EXPECT_NEAR(viaSibling.y, global.y, 1e-9);
  // And to a descendant space.
  Point inInner = stage->GetTransformationMatrix(inner.get()).TransformPoint(global);
  EXPECT_NEAR(inInner.x, local.x, 1e-9);
  EXPECT_NEAR(inInner.y, local.y, 1e-9);
}

// Neither quad has a parent, so they share no ancestor through which a matrix could be built.
TEST(DisplayObjectTest, TransformOfAnotherTreeIsAnError) {
  auto a = std::make_shared<Quad>(1, 1);
  auto b = std::make_shared<Quad>(1, 1);
  EXPECT_THROW(a->GetTransformationMatrix(b.get()), std::invalid_argument);
}

// Compares matrices, not fields, since different fields can give one matrix: scaleX -1 equals
// scaleY -1 with a half turn.
TEST(DisplayObjectTest, SetTransformationMatrixRestoresTheFields) {
  struct Case {
    double scaleX, scaleY, rotation, skewX, skewY;
  };
  for (const Case& c :
       {Case{2, 3, 0.5, 0, 0}, Case{-1, 1, 0, 0, 0}, Case{1, 2, 0, 0.3, -0.2}, Case{1.5, 0.5, -2, 0, 0}}) {
    Quad q(4, 4);
    q.x = 7;
    q.y = -2;
    q.pivotX = 1;
    q.pivotY = 2;
    q.scaleX = c.scaleX;
    q.scaleY = c.scaleY;
    q.rotation = c.rotation;
    q.skewX = c.skewX;
    q.skewY = c.skewY;
    Matrix m = q.TransformationMatrix();
    Quad copy(4, 4);
    // The matrix holds the pivot only folded into tx and ty: in the second case tx is 7 + 1 = 8
    // and ty is -2 - 2 = -4.
    copy.pivotX = 1;
    copy.pivotY = 2;
    copy.SetTransformationMatrix(m);
    Matrix n = copy.TransformationMatrix();
    EXPECT_NEAR(n.a, m.a, 1e-9);
    EXPECT_NEAR(n.b, m.b, 1e-9);
    EXPECT_NEAR(n.c, m.c, 1e-9);
    EXPECT_NEAR(n.d, m.d, 1e-9);
    EXPECT_NEAR(n.tx, m.tx, 1e-9);
    EXPECT_NEAR(n.ty, m.ty, 1e-9);
  }
}

// The new scale is the wanted size over the unscaled one, with the old sign: 30 / 10 = 3, and 10 /
// 20 = 0.5 becomes -0.5 because scaleY was negative. Height() still reads positive.
TEST(DisplayObjectTest, SettingWidthAndHeightScalesAndKeepsAMirror) {
  auto parent = std::make_shared<Sprite>();
  auto q = std::make_shared<Quad>(10, 20);
  parent->AddChild(q);
  q->SetWidth(30);
  EXPECT_DOUBLE_EQ(q->scaleX, 3);
  q->scaleY = -1;
  q->SetHeight(10);
  EXPECT_DOUBLE_EQ(q->scaleY, -0.5);
  EXPECT_DOUBLE_EQ(q->Height(), 10);
}

// Each flag is put back before the next is tried, so one cause is tested at a time. Hits that miss
// the quad fall through to the stage, and only a point beyond its 100 x 100 area gives null.
TEST(DisplayObjectTest, HitTestHonoursVisibilityAndTouchabilityButNotAlpha) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto group = std::make_shared<Sprite>();
  auto q = std::make_shared<Quad>(10, 10);
  group->AddChild(q);
  stage->AddChild(group);

  q->alpha = 0;
  EXPECT_EQ(stage->HitTest({5, 5}), q);
  q->alpha = 0.00001;
  EXPECT_EQ(stage->HitTest({5, 5}), q);
  q->visible = false;
  EXPECT_EQ(stage->HitTest({5, 5}), stage) << "the stage itself is hit where nothing else is";
  q->visible = true;
  q->touchable = false;
  EXPECT_EQ(stage->HitTest({5, 5}), stage);
  q->touchable = true;
  group->touchable = false;
  EXPECT_EQ(stage->HitTest({5, 5}), stage) << "an untouchable ancestor hides its children";
  group->touchable = true;
  EXPECT_EQ(stage->HitTest({15, 5}), stage);
  EXPECT_EQ(stage->HitTest({150, 5}), nullptr) << "outside the stage nothing is hit";
}

// The child added later lies on top. above covers x 5..15, so both quads contain (7, 5) but only
// below contains (2, 5). The last point, (12, 5), is far outside the 1 x 1 mask and still hits.
TEST(DisplayObjectTest, TopmostChildIsHitFirstAndMasksDoNotClipHits) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto below = std::make_shared<Quad>(10, 10);
  auto above = std::make_shared<Quad>(10, 10);
  above->x = 5;
  stage->AddChild(below);
  stage->AddChild(above);
  EXPECT_EQ(stage->HitTest({7, 5}), above);
  EXPECT_EQ(stage->HitTest({2, 5}), below);
  above->SetMask(std::make_shared<Quad>(1, 1));
  EXPECT_EQ(stage->HitTest({12, 5}), above);
}

TEST(DisplayObjectTest, DisposeIsIdempotentAndRemovesListeners) {
  auto q = std::make_shared<Quad>(1, 1);
  int calls = 0;
  q->AddEventListener("ping", [&](core::Event&) { ++calls; });
  // The second call must do no harm, and dispatching on a disposed object must stay possible,
  // merely reaching no listener.
  q->Dispose();
  q->Dispose();
  EXPECT_TRUE(q->IsDisposed());
  q->DispatchEventWith("ping");
  EXPECT_EQ(calls, 0);
}

TEST(DisplayObjectTest, RemoveFromParentWithDispose) {
  auto parent = std::make_shared<Sprite>();
  auto q = std::make_shared<Quad>(1, 1);
  parent->AddChild(q);
  q->RemoveFromParent(true);
  EXPECT_EQ(q->Parent(), nullptr);
  EXPECT_EQ(parent->NumChildren(), 0);
  EXPECT_TRUE(q->IsDisposed());
}

// The leaf joins the group before either is on the stage and never leaves it, so its two stage
// events come from the group's moves alone. The log also fixes the order: the bubbling ADDED,
// whose target stays the group, arrives before the leaf hears of the stage.
TEST(DisplayObjectTest, AddedEventsBubbleAndStageEventsReachTheSubtree) {
  auto stage = std::make_shared<Stage>(10, 10);
  auto group = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Quad>(1, 1);
  group->AddChild(leaf);
  std::vector<std::string> log;
  leaf->AddEventListener(DisplayEvent::ADDED_TO_STAGE, [&](core::Event&) { log.push_back("leaf on stage"); });
  leaf->AddEventListener(DisplayEvent::REMOVED_FROM_STAGE, [&](core::Event&) { log.push_back("leaf off stage"); });
  stage->AddEventListener(DisplayEvent::ADDED, [&](core::Event& e) {
    log.push_back(e.Target() == group.get() ? "stage saw group added" : "stage saw other added");
  });
  stage->AddChild(group);
  group->RemoveFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"stage saw group added", "leaf on stage", "leaf off stage"}));
}

}  // namespace
}  // namespace platform::display
