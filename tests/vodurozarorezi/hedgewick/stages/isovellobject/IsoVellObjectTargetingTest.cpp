// Targeting and following: the targeting pass (no candidate, ties, decoys, hit ranges, filters,
// multiple targets), the follow rule with full and reserved targets and drops, refollowing after
// a move of 2 or 3 px, follower counts when switching, and the ways back to the route.
//
// Units stand on one horizontal line through the map's middle, so that the targeting distance
// is the plain horizontal gap (less hit ranges).
#include <gtest/gtest.h>

#include "ObjectFixture.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using fixture::Point;
using fixture::Unit;

// Counts the follows a unit starts.
class Follower : public Unit {
 public:
  using Unit::Unit;
  int follows = 0;
  // Counting in the override works because the unit's own targeting also reaches FollowObject
  // through this virtual: one frame with a hero in sight raises the count to 1. The base call must
  // stay, or the unit would count follows without ever following.
  void FollowObject(const std::shared_ptr<IsoVellObject>& object, double dist = -1) override {
    ++follows;
    Unit::FollowObject(object, dist);
  }
};

class IsoVellObjectTargetingTest : public fixture::ObjectFixture {
 protected:
  const Point origin = fixture::Node(8, 8);

  // Places a unit by pixels, not by cell: unlike the fixture's Make it calls neither MoveToTileNow
  // nor Init, so the gap between two units is exactly the difference of their offsets. A negative
  // offset stands to the left of the origin.
  template <class T = Unit>
  std::shared_ptr<T> At(const std::string& id, std::int32_t type, double offset) {
    auto unit = std::make_shared<T>(id, fixture::Stats(), &stage, type);
    unit->CollisionLayerInfo = Collision();
    view->AddObject(unit);
    unit->x = origin.x + offset;
    unit->y = origin.y;
    unit->SetSkin(stage.map.get(), factory->BuildLightArmature("Walker"));
    return unit;
  }
  // Takes every object off the map.
  void Clear() {
    // The loop runs over a copy, since RemoveObject shortens the map's own list and would break an
    // iteration over it.
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
    // Emptied last, so that whatever the removals recorded does not count in the next case.
    stage.calls.clear();
  }
  // A minion that follows and attacks heroes and attackable traps, and triggers nothing.
  template <class T = Unit>
  std::shared_ptr<T> Chaser(const std::string& id, double offset, std::int32_t type = VellObjectType::MONSTER) {
    auto unit = At<T>(id, type, offset);
    unit->ObjectInfo->AutoFollow = true;
    unit->ObjectInfo->FollowObjectType = {VellObjectType::PLAYER, VellObjectType::TRAP_CANBEATTACKED};
    unit->ObjectInfo->AttackObjectType = unit->ObjectInfo->FollowObjectType;
    unit->Info->CurrentAttackProperties->TriggerAttackDistance = -1;
    return unit;
  }
};

// Calls the pass directly instead of stepping frames, so exactly one pass runs and nothing moves
// between the set-up and the checks. With an attack range of 100, the nearest object and the
// attack list are checked apart: a hero at 150 is the nearest but is not in the list.
TEST_F(IsoVellObjectTargetingTest, ThePassFindsTheNearestAndFillsTheAttackListsAsScanned) {
  struct Candidate {
    std::string id;
    std::int32_t type;
    double offset;
    bool active = true;
    // Puts a candidate within reach by its own distance instead of the attack range. The decoy at
    // 250 is inside its 300, though outside the minion's 100. What then enters the list is the
    // nearest object found so far: the hero if it was scanned first, else the decoy, which the
    // hero at 150 does not push out later because 150 is beyond 100.
    double overwriteFollow = 0;
    // Taken off the gap before any comparison. For "big" 150 - 50 = 100, which is just the attack
    // range and still counts as in range, so that limit is inclusive.
    double hitRange = 0;
  };
  struct Case {
    std::string name;
    std::vector<Candidate> candidates;  // in the live list's order
    bool multiple;
    std::string nearest;  // empty: none
    // 1000 is the distance that stands for no target.
    double distance;
    std::vector<std::string> targets;
  };
  const Case cases[] = {
      {"no candidate", {}, false, "", 1000, {}},
      {"a tie goes to the earlier", {{"a", 0, 150}, {"b", 0, -150}}, false, "a", 150, {}},
      {"the tie the other way", {{"b", 0, -150}, {"a", 0, 150}}, false, "b", 150, {}},
      {"in range", {{"far", 0, 300}, {"near", 0, 80}}, false, "near", 80, {"near"}},
      {"a far decoy after the nearer object holds the nearer one",
       {{"hero", 0, 150}, {"decoy", 102, 250, true, 300}},
       false,
       "hero",
       150,
       {"hero"}},
      {"a far decoy first holds the decoy",
       {{"decoy", 102, 250, true, 300}, {"hero", 0, 150}},
       false,
       "hero",
       150,
       {"decoy"}},
      {"inactive ones and other kinds are no candidates",
       {{"asleep", 0, 40, false}, {"trap", 100, 30}},
       false,
       "",
       1000,
       {}},
      {"every one in range for a multiple attack",
       {{"x", 0, 50}, {"y", 0, -90}, {"z", 0, 150}},
       true,
       "x",
       50,
       {"x", "y"}},
      {"hit ranges shorten the distance", {{"big", 0, 150, true, 0, 50}}, false, "big", 100, {"big"}},
  };
  for (const Case& c : cases) {
    // Made anew for each case: a pass does not forget the target of an earlier one, so a reused
    // minion would name a stale object in the cases that expect none.
    auto minion = Chaser("minion", 0);
    minion->ObjectInfo->AttackObjectType.push_back(VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW);
    minion->Info->CurrentAttackProperties->AttackRange = 100;
    minion->Info->CurrentAttackProperties->AttackMultipleTarget = c.multiple;
    std::vector<std::shared_ptr<Unit>> made;
    for (const auto& candidate : c.candidates) {
      auto unit = At(candidate.id, candidate.type, candidate.offset);
      unit->ObjectInfo->IsActive = candidate.active;
      unit->ObjectInfo->OverwriteFollowDistance = candidate.overwriteFollow;
      unit->Info->CurrentAttackProperties->HitRange = candidate.hitRange;
      made.push_back(unit);
    }
    minion->RefreshObjectInRange(&stage);
    const auto nearest = minion->NearestTarget();
    EXPECT_EQ(nearest ? nearest->Id : "", c.nearest) << c.name;
    EXPECT_DOUBLE_EQ(minion->NearestTargetDist(), c.distance) << c.name;
    EXPECT_DOUBLE_EQ(minion->NearestTargetDistFromCenter, c.distance) << c.name << ": no centre point";
    // Nothing was followed when the pass ran, so the distance to the followed object stays at its
    // value for none, even where a nearest target was found.
    EXPECT_DOUBLE_EQ(minion->FollowingObjectDistance, 1000) << c.name;
    std::vector<std::string> targets;
    for (const auto& t : IsoVellObject::LiveTargets(*minion->Info->CurrentAttackProperties)) targets.push_back(t->Id);
    EXPECT_EQ(targets, c.targets) << c.name;
    // One record for each candidate that passes the filters. The case whose name starts with
    // "inactive" has two candidates and both are filtered out, hence 2 - 2 = 0; renaming that case
    // breaks this check.
    EXPECT_EQ(minion->TargetRecords().size(), c.candidates.size() - (c.name.rfind("inactive", 0) == 0 ? 2 : 0))
        << c.name;
    Clear();
  }

  // A target of an earlier pass is still named when nothing comes nearer, but at 1000.
  auto minion = Chaser("minion", 0);
  auto hero = At("hero", VellObjectType::PLAYER, 120);
  minion->RefreshObjectInRange(&stage);
  hero->ObjectInfo->IsActive = false;
  minion->RefreshObjectInRange(&stage);
  // The name alone does not tell whether a target is current. A caller has to look at the distance
  // too, which the second pass put back to 1000.
  EXPECT_EQ(minion->NearestTarget(), hero);
  EXPECT_EQ(minion->NearestTargetDist(), 1000);
  EXPECT_TRUE(minion->Info->CurrentAttackProperties->ObjectToAttack.empty());
  EXPECT_EQ(minion->TargetRecords().size(), 0u) << "it keeps no records";
}

TEST_F(IsoVellObjectTargetingTest, TheFollowRuleRespectsFullAndReservedTargetsButNotForDrops) {
  struct Case {
    std::string name;
    std::int32_t followerType;
    // The count must stay below the maximum for a follower to join. A target that itself chases
    // something keeps one place back, so then the count must stay below the maximum less one: with
    // 3 and 1 there is room (1 < 2), with 1 and 0 there is none (0 < 0 fails).
    std::int32_t max, count;         // the nearest target's followers
    // Being chased in return lifts the reserve, and the chased object takes a place itself. With a
    // maximum of 2 the count goes from 0 to 1 by that follow and to 2 by the follower; with a
    // reserve the follower would have been refused, as 1 is not below 1.
    bool chases, chasedFollowsBack;  // it follows another object, which follows it back
    bool second;                     // another attackable trap farther away
    std::string follows;             // empty: none
    std::int32_t countAfter;
  };
  const Case cases[] = {
      {"a free target", VellObjectType::MONSTER, 3, 0, false, false, true, "target", 1},
      {"a full target: it keeps to its route", VellObjectType::MONSTER, 1, 1, false, false, false, "", 1},
      {"a drop takes a full target", VellObjectType::DROP, 1, 1, false, false, false, "target", 2},
      {"the last place is reserved: the next one", VellObjectType::MONSTER, 1, 0, true, false, true, "second", 0},
      {"reserved and nothing else: back to the route", VellObjectType::MONSTER, 1, 0, true, false, false, "", 0},
      {"chased in return: no reserve", VellObjectType::MONSTER, 2, 0, true, true, true, "target", 2},
      {"more places than the reserve", VellObjectType::MONSTER, 3, 1, true, false, true, "target", 2},
      {"a drop ignores the reserve", VellObjectType::DROP, 1, 0, true, false, true, "target", 1},
  };
  for (const Case& c : cases) {
    auto follower = Chaser("follower", 0, c.followerType);
    // Puts the follower on a route before the frame runs, so that a refused target can be told
    // from a lost route by the flag checked below.
    follower->DestinationFinalPath = {{8, 8}, {9, 8}};
    follower->IsPathMovingTowardFinalDestination = true;
    auto target = At("target", VellObjectType::TRAP_CANBEATTACKED, 100);
    target->ObjectInfo->MaxFollower = c.max;
    // Set by hand, for followers that are not on the map. It has to come before the follows below,
    // because the chased object's follow adds to it and a later assignment would wipe that out.
    target->ObjectInfo->NumOfFollower = c.count;
    std::shared_ptr<Unit> second, chased;
    // At 200 against 100 it is never the nearest, so it is followed only when the first target is
    // refused.
    if (c.second) second = At("second", VellObjectType::TRAP_CANBEATTACKED, 200);
    if (c.chases) {
      // A monster is not among the kinds the follower goes after, so this object affects the
      // outcome only through its link with the target.
      chased = At("chased", VellObjectType::MONSTER, -400);
      target->FollowObject(chased);
      if (c.chasedFollowsBack) chased->FollowObject(target);
      target->ResetDirection();
      if (c.chasedFollowsBack) chased->ResetDirection();
    }
    // One frame is enough: a unit runs its targeting pass in its first update.
    Step();
    const auto followed = follower->FollowingObject();
    EXPECT_EQ(followed ? followed->Id : "", c.follows) << c.name;
    EXPECT_EQ(target->ObjectInfo->NumOfFollower, c.countAfter) << c.name;
    if (c.follows.empty()) {
      EXPECT_TRUE(follower->IsPathMovingTowardFinalDestination) << c.name;
    }
    if (c.follows == "second") {
      EXPECT_EQ(second->ObjectInfo->NumOfFollower, 1) << c.name;
    }
    Clear();
  }
}

// The two axes are compared apart, by size and not by sign. A move of (2, 2) is about 2.8 px long
// and still starts no new follow, while 3 px on one axis does, in either direction.
TEST_F(IsoVellObjectTargetingTest, AFollowerAimsAgainWhenItsTargetMovedMoreThanTwoPixels) {
  struct Case {
    double dx, dy;
    bool knockBackEnded;
    bool refollows;
  };
  const Case cases[] = {
      {2, 2, false, false}, {-2, 1, false, false}, {3, 0, false, true}, {0, -3, false, true}, {0, 0, true, true}};
  for (const Case& c : cases) {
    auto follower = Chaser<Follower>("follower", 0);
    auto hero = At("hero", VellObjectType::PLAYER, 200);  // the other device's hero: it stands
    Step();
    ASSERT_EQ(follower->follows, 1);
    ASSERT_EQ(follower->FollowingObject(), hero);
    hero->x += c.dx;
    hero->y += c.dy;
    // With a move of (0, 0) this call is the sole reason left to aim again, so that case shows it
    // forces a refollow even at a hero that stood still.
    if (c.knockBackEnded) follower->RemoveIsUnderAttackMoving();
    // Updates 2 to 11 of the follower, which include its second targeting pass, due in the 11th.
    // The hero moves just once, so a count above 2 would mean that the new aim did not take over
    // the hero's new position.
    Step(10);
    EXPECT_EQ(follower->follows, c.refollows ? 2 : 1) << c.dx << "," << c.dy << " knock-back " << c.knockBackEnded;
    EXPECT_EQ(hero->ObjectInfo->NumOfFollower, 1) << "a refollow of the same object counts once";
    Clear();
  }
}

TEST_F(IsoVellObjectTargetingTest, SwitchingTargetsMovesOneFollowerCountAndStoppingNeverGoesBelowZero) {
  auto follower = Chaser("follower", 0);
  auto first = At("first", VellObjectType::PLAYER, 100);
  auto second = At("second", VellObjectType::PLAYER, -100);
  follower->StopFollow();
  EXPECT_EQ(first->ObjectInfo->NumOfFollower, 0) << "stopping while following nothing counts nothing";
  follower->FollowObject(first);
  EXPECT_EQ(first->ObjectInfo->NumOfFollower, 1);
  EXPECT_TRUE(follower->ObjectInfo->IsFollowing);
  EXPECT_EQ(follower->numOfTime, 500) << "100 px at 5 ms per px";
  // 110 px in 500 ms, or 0.22 px per ms: the time is reckoned from the true gap and only the aim
  // is lengthened.
  EXPECT_DOUBLE_EQ(follower->addTo.x, 100.0 / 500 * 1.1) << "aimed a tenth beyond";
  follower->FollowObject(second);
  EXPECT_EQ(first->ObjectInfo->NumOfFollower, 0);
  EXPECT_EQ(second->ObjectInfo->NumOfFollower, 1);
  // Following the same object again must leave its count at 1; adding without first giving up the
  // old place would make it 2.
  follower->FollowObject(second);
  EXPECT_EQ(second->ObjectInfo->NumOfFollower, 1);
  second->ObjectInfo->NumOfFollower = 0;  // reset by hand (a hero's Reset does it)
  // The follower still holds its target, so this does take a place away; without a floor the count
  // would become -1.
  follower->StopFollow();
  EXPECT_EQ(second->ObjectInfo->NumOfFollower, 0);
  EXPECT_FALSE(follower->FollowingObject());

  // A followed object that is disposed reads as gone: nothing is followed any more.
  follower->FollowObject(first);
  // The test's own pointer keeps the object in memory, so it reads as gone because it was disposed
  // and not because the pointer expired.
  stage.RemoveObject(first);
  EXPECT_FALSE(follower->FollowingObject());
  // With no target left to count down, the stop must still clear the following flag.
  follower->StopFollow();
  EXPECT_FALSE(follower->ObjectInfo->IsFollowing);
}

TEST_F(IsoVellObjectTargetingTest, AReleasedFollowerGoesBackToItsRouteOrStraightToTheHouse) {
  stage.houseTile = {14, 14};
  // Half a cell past the top vertex on both axes is the middle of the house tile.
  stage.housePosition = fixture::Node(14.5, 14.5);
  const std::vector<Point> route{{3, 8}, {6, 8}, {10, 8}};
  struct Case {
    std::string name;
    Point cell;          // where the follower stands when released
    bool onRoute;        // released while on its route
    bool guard;          // a guard dog: its route is the one tile it was set on
    Point destination;   // the last cell of its new path (none: no new path)
    std::int32_t index;  // its route index then
  };
  // The choice goes by closeness. From (13, 12) the house is 1 and 2 cells away and the last tile
  // 3 and 4, so the house wins; from (4, 10) the guard's tile is 2 and 2 away and the house 10 and
  // 4, so the tile wins. The index stays in step with the route even when the new path leads to
  // the house.
  const Case cases[] = {
      {"on its route: no new path", {7, 9}, true, false, {-1, -1}, 0},
      {"beside the first tile", {3, 10}, false, false, {3, 8}, 0},
      {"past the second tile", {7, 8}, false, false, {10, 8}, 2},
      {"nearer to the house than to the last tile", {13, 12}, false, false, {14, 14}, 2},
      {"a guard dog far from the house: its tile", {4, 10}, false, true, {6, 8}, 0},
      {"a guard dog nearer to the house", {13, 13}, false, true, {14, 14}, 0},
  };
  for (const Case& c : cases) {
    auto follower = Chaser("follower", 0);
    follower->MoveToTileNow(*stage.map, c.cell);
    // The first update, with its targeting pass, runs while no hero is on the map, so the only
    // follow is the one started below. No frame runs after that, and the follower is released on
    // the cell it was set on.
    Step();
    follower->DestinationFinalPath = c.guard ? std::vector<Point>{{6, 8}} : route;
    follower->ObjectInfo->RemoveAtDestination = !c.guard;
    follower->DestinationFinalPathIndex = 0;
    auto hero = At("hero", VellObjectType::PLAYER, 500);
    follower->FollowObject(hero);
    // Set after FollowObject, so that StopFollow sees the case's value whatever the follow did to
    // the flag.
    follower->IsPathMovingTowardFinalDestination = c.onRoute;
    follower->StopFollow();
    EXPECT_TRUE(follower->IsPathMovingTowardFinalDestination) << c.name;
    if (c.destination.x == -1) {
      EXPECT_FALSE(follower->MovePath()) << c.name;
    } else {
      ASSERT_TRUE(follower->MovePath()) << c.name;
      EXPECT_EQ(*follower->DestinationCurrentTile(), c.destination) << c.name;
    }
    EXPECT_EQ(follower->DestinationFinalPathIndex, c.index) << c.name;
    Clear();
  }

  // Sent to the house from near it, the minion arrives there: it does not walk back along its
  // route once it reaches the house tile.
  auto minion = Chaser("minion", 0);
  minion->MoveToTileNow(*stage.map, {13, 12});
  Step();
  minion->DestinationFinalPath = route;
  minion->DestinationFinalPathIndex = 0;
  // Otherwise a later pass could pick the hero up again during the walk and lead the minion away
  // from the house.
  minion->ObjectInfo->AutoFollow = false;
  auto hero = At("hero", VellObjectType::PLAYER, 500);
  minion->FollowObject(hero);
  minion->StopFollow();
  bool walkedBack = false;
  for (int frame = 0; frame < 400 && stage.Count(doubles::VellStageDouble::ARRIVED) == 0; ++frame) {
    Step();
    // Looked at after each frame, since a turn back could be over before the loop ends. Frames
    // without a destination are passed over.
    walkedBack = walkedBack || (minion->DestinationCurrentTile() && *minion->DestinationCurrentTile() != Point{14, 14});
  }
  EXPECT_EQ(stage.Count(doubles::VellStageDouble::ARRIVED), 1u);
  EXPECT_FALSE(walkedBack);
  EXPECT_EQ(minion->TilePos, (Point{14, 14}));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
