// The movable map object's movement: leg times, zero-length legs, arrival callbacks, a new path
// during a leg, straight moves kept on the grid, the walks to points and tiles, the blocked
// look-ahead, the cell it blocks (counted per cell), its cell and depth box, the pace floor, and
// disposal.
#include <gtest/gtest.h>

#include <cmath>

#include "MoverFixture.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"

namespace vodurozarorezi::isoengine {
namespace {

using fixture::Node;
using platform::display::Point;
using Path = IsoObject::Path;

// Counts the re-paths and collisions the look-ahead causes.
class Spy : public IsoObject {
 public:
  using IsoObject::IsoObject;
  void SetMovement(std::optional<Path> path, bool resetDirection = false) override {
    ++movements;
    IsoObject::SetMovement(std::move(path), resetDirection);
  }
  int movements = 0;
  int collisions = 0;

 protected:
  void CollisionDetected() override { ++collisions; }
};

class IsoObjectTest : public fixture::MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    Show(fixture::ViewMap(10, 10, {{"collision", {{5, 3}, {5, 4}, {5, 5}}, "x"}}));
  }
  // Steps by `ms` until the object stands still (at most `limit` steps); the steps taken.
  int WalkToEnd(IsoObject& object, double ms, int limit = 2000) {
    int steps = 0;
    while ((object.numOfTime != -1 || object.MovePath()) && steps < limit) {
      Step(object, ms);
      ++steps;
    }
    return steps;
  }
};

TEST_F(IsoObjectTest, ALegTakesTheTruncatedDistanceTimesThePace) {
  struct Case {
    Point from;
    double speed;
    std::int32_t ms;
  };
  // The leg to (1, 1), whose top vertex is (0, 64), measured from the rounded ground position.
  const Case cases[] = {
      {{-2, 63}, 5, 11},     // 2.24 px at 5 ms per px: 11.18 ms
      {{-3, 60}, 1.5, 7},    // 5 px: 7.5 ms
      {{-3, 60}, 0.2, 5},    // the pace never goes below 1 ms per px
      {{-3.4, 60.4}, 5, 25}  // rounds to (-3, 60)
  };
  for (const Case& c : cases) {
    auto object = Place("o", {1, 1});
    object->x = c.from.x, object->y = c.from.y;
    object->SetSpeed(c.speed);
    object->SetMovement(Path{{1, 1}});
    EXPECT_TRUE(Step(*object, 0)) << "the leg starts";
    EXPECT_EQ(object->numOfTime, c.ms) << c.from.x << "," << c.from.y << " at " << c.speed;
    EXPECT_DOUBLE_EQ(object->addTo.x, (0 - c.from.x) / c.ms) << "the velocity comes from the truncated time";
    EXPECT_DOUBLE_EQ(object->addTo.y, (64 - c.from.y) / c.ms);
  }
  // 11 ms in steps of 5: the leg ends in the third step, one step's movement past the node,
  // rounded up to whole pixels.
  auto object = Place("walker", {1, 1});
  object->x = -2, object->y = 63;
  int arrivals = 0;
  object->CallFunctionAtDestination = [&] { ++arrivals; };
  object->SetMovement(Path{{1, 1}});
  Step(*object, 0);
  EXPECT_FALSE(Step(*object, 5));
  EXPECT_FALSE(Step(*object, 5));
  EXPECT_TRUE(Step(*object, 5));
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(object->x, std::ceil(-2 + 2.0 / 11 * 15));
  EXPECT_EQ(object->y, std::ceil(63 + 1.0 / 11 * 15));
  EXPECT_EQ(object->numOfTime, -1);
  EXPECT_FALSE(object->MovePath());
}

TEST_F(IsoObjectTest, PaceIsNeverBelowOneMillisecondPerPixel) {
  IsoObject object("o", 0);
  EXPECT_EQ(object.Speed(), 5);
  for (const auto& [given, kept] : {std::pair{12.0, 12.0}, {1.0, 1.0}, {0.3, 1.0}, {-4.0, 1.0}, {std::nan(""), 1.0}}) {
    object.SetSpeed(given);
    EXPECT_EQ(object.Speed(), kept) << given;
  }
}

TEST_F(IsoObjectTest, ZeroLengthLegsArePassedInTheSameUpdate) {
  auto object = Place("o", {2, 2});
  int arrivals = 0;
  object->CallFunctionAtDestination = [&] { ++arrivals; };
  object->SetMovement(Path{{2, 2}, {2, 2}, {3, 2}});
  EXPECT_TRUE(Step(*object, 0));
  ASSERT_TRUE(object->MovePath());
  EXPECT_EQ(*object->MovePath(), (Path{{3, 2}})) << "both legs of no length are behind it";
  EXPECT_EQ(object->numOfTime, std::trunc(std::hypot(64, 32) * 5));
  EXPECT_EQ(arrivals, 0);

  auto still = Place("still", {4, 4});
  still->CallFunctionAtDestination = [&] { ++arrivals; };
  still->SetMovement(Path{{4, 4}, {4, 4}});
  EXPECT_TRUE(Step(*still, 16));
  EXPECT_EQ(arrivals, 1) << "a path of legs of no length arrives at once";
  EXPECT_FALSE(still->MovePath());
  EXPECT_EQ(still->numOfTime, -1);
}

TEST_F(IsoObjectTest, ArrivalCallbacksRunAtEveryArrivalAndSeeTheirOwnMoveCleared) {
  auto object = Place("o", {2, 2});
  Step(*object, 0);
  int arrivals = 0;
  object->CallFunctionAtDestination = [&] { ++arrivals; };

  // A move to the cell it stands on ends when it is given: the feet lie on the cell's centre.
  object->MoveToTile(*map, {2, 2});
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(object->MovePath());

  // Straight to its own anchor: at once too; the callback stays set for the next arrival.
  object->GoToPoint({object->x, object->y});
  EXPECT_EQ(arrivals, 2);
  object->MoveToTile(*map, {3, 3});
  WalkToEnd(*object, 16);
  EXPECT_EQ(arrivals, 3);
  EXPECT_EQ(object->TilePos, (Point{3, 3}));

  // A callback that sends its object on finds that move cleared when it returns.
  object->CallFunctionAtDestination = [&] {
    ++arrivals;
    object->MoveToTile(*map, {6, 6});
    object->GoToPoint(Node(7, 7));
  };
  object->MoveToTile(*map, {3, 4});
  WalkToEnd(*object, 16);
  EXPECT_EQ(arrivals, 4);
  EXPECT_FALSE(object->MovePath());
  EXPECT_EQ(object->addTo, (Point{0, 0}));
  EXPECT_EQ(object->numOfTime, -1);
  Step(*object, 16);
  EXPECT_EQ(object->TilePos, (Point{3, 4}));
}

TEST_F(IsoObjectTest, ARouteWalkerKeepsGoingAtTheEndOfAPath) {
  auto object = Place("o", {2, 2});
  object->IsPathMovingTowardFinalDestination = true;
  int arrivals = 0;
  object->CallFunctionAtDestination = [&] { ++arrivals; };
  object->SetMovement(Path{{3, 2}});
  Step(*object, 0);
  const Point velocity = object->addTo;
  while (object->MovePath() && object->MovePath()->size() == 1) Step(*object, 16);
  EXPECT_FALSE(object->MovePath()) << "the used path is dropped";
  EXPECT_EQ(object->addTo, velocity) << "and the object keeps its velocity for the next path";
  EXPECT_EQ(object->numOfTime, 0);
  EXPECT_EQ(arrivals, 0);
  object->SetMovement(Path{{4, 2}});
  Step(*object, 16);
  EXPECT_EQ(object->MovePath(), (std::optional<Path>{Path{{4, 2}}}));
  EXPECT_GT(object->numOfTime, 0);
}

TEST_F(IsoObjectTest, ANewPathTakesOverAfterOneMoreStepWithTheOldVelocity) {
  auto object = Place("o", {2, 2});
  object->SetMovement(Path{{3, 2}});
  Step(*object, 0);
  const Point first = object->addTo;
  Step(*object, 10);
  const Point before{object->x, object->y};
  object->SetMovement(Path{{2, 3}});
  EXPECT_TRUE(Step(*object, 10));
  EXPECT_DOUBLE_EQ(object->x, before.x + first.x * 10);
  EXPECT_DOUBLE_EQ(object->y, before.y + first.y * 10);
  const Point target = Node(2, 3);
  EXPECT_LT(object->addTo.x, 0) << "now heading for (2, 3), down and left";
  EXPECT_NEAR(object->addTo.x * object->numOfTime, target.x - object->x, 1e-9);
}

TEST_F(IsoObjectTest, StraightMovesAndPlacementsStayOnTheGrid) {
  // A point far beyond the last column (a knock-back, a received position): the object stops on
  // the edge cell instead.
  auto object = Place("o", {7, 4});
  Step(*object, 0);
  Point far{2000, 300};
  IsoUtils::cartToIso(far, 2);
  object->GoToPoint(far);
  ASSERT_TRUE(object->DestinationCurrentPos());
  EXPECT_NE(*object->DestinationCurrentPos(), far);
  WalkToEnd(*object, 16);
  EXPECT_EQ(object->TilePos, (Point{9, 4}));

  // Put off the grid by hand: the next update brings it back.
  for (const Point flat : {Point{-100, 50}, Point{300, 900}, Point{-50, -50}}) {
    Point at = flat;
    IsoUtils::cartToIso(at, 2);
    object->x = at.x, object->y = at.y - 16;
    Step(*object, 16);
    EXPECT_GE(object->TilePos.x, 0) << flat.x << "," << flat.y;
    EXPECT_GE(object->TilePos.y, 0) << flat.x << "," << flat.y;
    EXPECT_LE(object->TilePos.x, 9) << flat.x << "," << flat.y;
    EXPECT_LE(object->TilePos.y, 9) << flat.x << "," << flat.y;
  }
}

TEST_F(IsoObjectTest, AWalkToAPointRoutesAroundABlockedCellAndStopsOnANegativeOne) {
  // Blocked: (6, 3) in the middle, and the edge cell (9, 5).
  Show(fixture::ViewMap(10, 10, {{"collision", {{6, 3}, {5, 3}, {9, 5}}, "x"}}));
  auto object = Place("o", {2, 3});
  Step(*object, 0);
  const auto cellPoint = [](double c, double r) { return Node(c, r) + Point{0, 16}; };

  object->MoveToXY(*map, cellPoint(6, 3));
  ASSERT_TRUE(object->MovePath());
  EXPECT_EQ(object->MovePath()->back(), (Point{4, 3})) << "the first free cell on the line back";
  EXPECT_EQ(object->DestinationCurrentUnchangedTile(), (Point{6, 3}));
  EXPECT_EQ(object->DestinationCurrentPos(), cellPoint(6, 3)) << "the centre of the cell asked for";

  Point beyond{700, 5 * 64 + 20};  // past the last column, in row 5
  IsoUtils::cartToIso(beyond, 2);
  object->MoveToXY(*map, beyond);
  ASSERT_TRUE(object->MovePath());
  EXPECT_EQ(object->MovePath()->back(), (Point{8, 5})) << "the clamped edge cell is blocked";
  EXPECT_EQ(object->DestinationCurrentUnchangedTile(), (Point{9, 5}));

  object->MoveToXY(*map, cellPoint(7, 7));
  EXPECT_FALSE(object->MovePath()) << "a free cell: straight there";
  EXPECT_NE(object->addTo, (Point{0, 0}));
  EXPECT_EQ(object->DestinationCurrentUnchangedTile(), (Point{7, 7}));

  Step(*object, 16);
  object->MoveToXY(*map, Node(-1, 3));
  EXPECT_EQ(object->addTo, (Point{0, 0})) << "a negative cell stops it where it is";
  EXPECT_FALSE(object->MovePath());
  EXPECT_EQ(object->numOfTime, -1);

  object->BlockMovementChange = true;
  object->MoveToXY(*map, cellPoint(7, 7));
  EXPECT_EQ(object->addTo, (Point{0, 0})) << "dropped while blocked";
}

TEST_F(IsoObjectTest, TilesAreReachedByRouteOrPlacedAtOnce) {
  Show(fixture::ViewMap(10, 10, {{"collision", {{4, 2}, {4, 3}, {4, 4}}, "x"}}));
  auto object = Place("o", {2, 3});
  EXPECT_EQ(object->DestinationCurrentPos(), Node(2, 3)) << "placing at once aims at the top vertex";
  EXPECT_EQ(object->DestinationCurrentTile(), (Point{2, 3}));
  EXPECT_EQ(Point(object->x, object->y), Node(2, 3));
  object->AddPos = {0, -32};
  object->MoveToTileNow(*map, {2, 3}, false);
  EXPECT_EQ(Point(object->x, object->y), (Node(2, 3) + Point{0, -32}));
  object->AddPos = {0, 0};
  object->MoveToTileNow(*map, {2, 3});
  Step(*object, 0);

  object->MoveToTile(*map, {6, 3});
  ASSERT_TRUE(object->MovePath());
  EXPECT_EQ(object->MovePath()->back(), (Point{6, 3}));
  EXPECT_GT(object->MovePath()->size(), 1u) << "around the wall";
  for (const Point& p : *object->MovePath()) EXPECT_EQ(Collision()->LayerDataInt[0][p.x][p.y], 0) << p.x << "," << p.y;
  EXPECT_EQ(object->DestinationCurrentPos(), (Node(6, 3) + Point{0, 16}));

  // The moving layer, when set, is the one routed on.
  auto open = map->CreateLayerInfo("open", IsoLayerType::LAYERTYPE_COLLISION);
  map->Init();
  object->MovingLayerInfo = open;
  object->MoveToTile(*map, {6, 3}, false);
  EXPECT_EQ(object->MovePath()->back(), (Point{6, 3}));
  for (const Point& p : *object->MovePath()) EXPECT_EQ(p.y, 3) << "straight along the row";
}

TEST_F(IsoObjectTest, ABlockedLookAheadRepathsOnceAndDropsTapMovesForHalfASecond) {
  auto object = Place<Spy>("o", {3, 4});
  Step(*object, 0);
  const Point goal = Node(8, 4) + Point{0, 16};
  object->MoveToXY(*map, goal);
  ASSERT_EQ(object->DestinationCurrentUnchangedTile(), (Point{8, 4}));
  ASSERT_NE(object->addTo, (Point{0, 0})) << "straight toward the wall";
  int steps = 0;
  while (object->movements == 0 && steps++ < 500) Step(*object, 16);
  ASSERT_EQ(object->movements, 1) << "the wall ahead sends it round";
  EXPECT_EQ(object->TilePos, (Point{4, 4})) << "it never entered the wall";
  EXPECT_TRUE(object->BlockMovementChange);
  EXPECT_TRUE(object->collisionRetrying);
  ASSERT_TRUE(object->MovePath());
  EXPECT_EQ(object->MovePath()->back(), (Point{8, 4}));

  // A tap order meanwhile is dropped; further probes in the same cell are not acted on.
  object->MoveToXY(*map, Node(1, 1));
  EXPECT_EQ(object->DestinationCurrentUnchangedTile(), (Point{8, 4}));
  const Point cell = object->TilePos;
  while (object->TilePos == cell && steps++ < 500) Step(*object, 16);
  EXPECT_EQ(object->movements, 1);
  Wait(0.49);
  EXPECT_TRUE(object->BlockMovementChange);
  Wait(0.02);
  EXPECT_FALSE(object->BlockMovementChange) << "cleared 0.5 s after the block";

  WalkToEnd(*object, 16);
  EXPECT_EQ(object->TilePos, (Point{8, 4}));
  EXPECT_EQ(object->collisions, 0);
}

TEST_F(IsoObjectTest, ARerouteThatCannotHelpIsStillTriedOnlyOncePerCell) {
  // (8, 4) walled in: its route is the straight line through the wall again.
  auto& grid = Collision()->LayerDataInt[0];
  for (int c = 7; c <= 9; ++c)
    for (int r = 3; r <= 5; ++r) grid[c][r] = c == 8 && r == 4 ? 0 : 1;
  auto object = Place<Spy>("o", {3, 4});
  Step(*object, 0);
  object->MoveToXY(*map, Node(8, 4) + Point{0, 16});
  int steps = 0;
  while (object->movements == 0 && steps++ < 500) Step(*object, 16);
  ASSERT_EQ(object->movements, 1);
  ASSERT_EQ(object->MovePath(), (std::optional<Path>{Path{{8, 4}}}));
  const Point cell = object->TilePos;
  while (object->TilePos == cell && steps++ < 500) Step(*object, 16);
  EXPECT_EQ(object->movements, 1) << "the probe keeps meeting the wall, but nothing is done until another cell";
}

TEST_F(IsoObjectTest, AnObjectPushedTowardABlockedCellIsSentBackToItsOwn) {
  auto object = Place<Spy>("o", {4, 4});
  Step(*object, 0);
  object->x += 40, object->y += 20;  // pushed toward the wall, not walking
  Step(*object, 16);
  EXPECT_EQ(object->collisions, 1);
  EXPECT_EQ(object->movements, 1);
  EXPECT_EQ(object->DestinationCurrentUnchangedTile(), (Point{4, 4}));
}

TEST_F(IsoObjectTest, BlockingObjectsHoldTheirCellsAndCountPerCell) {
  auto free = map->CreateLayerInfo("walk", IsoLayerType::LAYERTYPE_COLLISION);
  map->Init();
  const auto at = [&](int c, int r) { return Collision()->LayerDataInt[0][c][r]; };
  const auto placeAt = [&](IsoObject& o, Point cell) {
    o.MoveToTileNow(*map, cell);
    Step(o, 16);
  };
  auto first = Place("first", {2, 2});
  auto second = Place("second", {2, 2});
  for (auto* o : {first.get(), second.get()}) {
    o->createCollision = true;
    o->MovingLayerInfo = free;
    Step(*o, 0);
  }
  EXPECT_EQ(at(2, 2), 1);
  EXPECT_EQ(Collision()->HoldCount(2, 2), 2);
  placeAt(*first, {3, 2});
  EXPECT_EQ(at(2, 2), 1) << "the other object still stands there";
  EXPECT_EQ(at(3, 2), 1);
  placeAt(*second, {6, 2});
  EXPECT_EQ(at(2, 2), 0);

  // Crossing a cell the map blocks leaves it blocked.
  placeAt(*first, {5, 4});
  placeAt(*first, {7, 7});
  EXPECT_EQ(at(5, 4), 1);
  EXPECT_EQ(at(3, 2), 0);
  EXPECT_EQ(at(7, 7), 1);

  // An object that stops blocking gives its cell back when it next moves.
  second->createCollision = false;
  placeAt(*second, {6, 3});
  EXPECT_EQ(at(6, 2), 0);
  EXPECT_EQ(at(6, 3), 0);

  first->Dispose();
  EXPECT_EQ(at(7, 7), 0) << "disposal gives the cell back";
  EXPECT_EQ(Collision()->HoldCount(7, 7), 0);
}

TEST_F(IsoObjectTest, TheCellAndTheDepthBoxComeFromTheGroundPosition) {
  struct Case {
    Point addPos;
    double shift;
  };
  for (const Case& c : {Case{{0, 0}, 0}, Case{{0, -32}, -1}}) {
    auto object = Place("o", {3, 3});
    object->AddPos = c.addPos;
    object->MoveToTileNow(*map, {3, 3});
    Step(*object, 16);
    EXPECT_EQ(object->TilePos, (Point{3, 3})) << c.addPos.y;
    EXPECT_DOUBLE_EQ(object->TileRealPos.x, 3.25);
    EXPECT_DOUBLE_EQ(object->TileRealPos.y, 3.25);
    EXPECT_DOUBLE_EQ(object->minX, 3.25 + c.shift);
    EXPECT_DOUBLE_EQ(object->maxY, 3.25 + c.shift);
    EXPECT_EQ(object->PositionCenter, (Point{object->x, object->y + 16}));
    EXPECT_EQ(object->PositionX, object->x);
  }
}

TEST_F(IsoObjectTest, DisposeGivesEverythingBackOnce) {
  auto object = Place<Spy>("o", {4, 4});
  object->createCollision = true;
  Step(*object, 0);
  object->x += 40, object->y += 20;
  Step(*object, 16);  // blocked ahead: a delayed clearing is pending
  ASSERT_TRUE(object->BlockMovementChange);
  const auto tracked = analytics::MemoryTracker::TrackedCount();
  object->Dispose();
  EXPECT_TRUE(object->IsDisposed());
  EXPECT_EQ(object->Parent(), nullptr);
  EXPECT_EQ(Collision()->LayerDataInt[0][4][4], 0);
  EXPECT_EQ(object->CollisionLayerInfo, nullptr);
  EXPECT_EQ(analytics::MemoryTracker::TrackedCount(), tracked + 1);
  Wait(1);
  EXPECT_TRUE(object->BlockMovementChange) << "the pending clearing was cancelled";
  EXPECT_FALSE(Step(*object, 16));
  object->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
