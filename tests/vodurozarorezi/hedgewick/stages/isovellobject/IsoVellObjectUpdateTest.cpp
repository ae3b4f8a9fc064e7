// The frame update of a game object: the targeting cadence, removal of the dead, the walk along
// the route to the house, what inactive objects and the other device's hero still do, changes
// sent between passes, the walk and still animations and the skin's animation names.
#include <gtest/gtest.h>

#include "ObjectFixture.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using fixture::Point;
using fixture::Unit;
using Type = socketgamedata::SocketGameDataType;

class IsoVellObjectUpdateTest : public fixture::ObjectFixture {};

// The counter belongs to each object and advances only in its active updates. The unit has run 1,
// 10, 11, 11, 20 and 21 of them after the phases, with passes in the 1st, 11th and 21st; the trap
// starts in the third phase, so its 11th falls within the fifth.
TEST_F(IsoVellObjectUpdateTest, TargetingRunsInTheFirstUpdateThatGetsThatFarAndThenInEveryTenth) {
  auto unit = Make("minion", VellObjectType::MONSTER, {5, 5});
  auto trap = Make("trap", VellObjectType::TRAP, {7, 5});
  trap->ObjectInfo->IsActive = false;
  struct Phase {
    int frames;
    bool unitActive;
    bool trapActive;
    int unitPasses;  // after the phase
    int trapPasses;
  };
  const Phase phases[] = {
      {1, true, false, 1, 0},  // the counter starts at 0: the first update runs it at once
      {9, true, false, 1, 0},  // updates 2 to 10
      {1, true, true, 2, 1},   // the 11th; a trap that becomes active runs it in its first update
      {4, false, true, 2, 1},  // an inactive object does not advance its counter
      {9, true, true, 2, 2},   // 12th to 20th update of the unit; the trap's 11th comes
      {1, true, true, 3, 2},   // the unit's 21st
  };
  // The pass counts add up over the phases and are never reset, so each row gives totals and
  // depends on all rows before it.
  for (const Phase& p : phases) {
    unit->ObjectInfo->IsActive = p.unitActive;
    trap->ObjectInfo->IsActive = p.trapActive;
    Step(p.frames);
    EXPECT_EQ(unit->passes, p.unitPasses) << "after " << p.frames << " frames";
    EXPECT_EQ(trap->passes, p.trapPasses);
  }

  // The other device's hero only keeps its volume up to date: no pass, no repeated attack, no
  // change sent.
  auto other = Make("other-hero", VellObjectType::PLAYER, {6, 6});
  // Any unit other than the hero will do here: it makes the hero below a foreign one, which is
  // what switches off its passes and messages.
  stage.mainPlayer = unit;
  other->Info->CurrentAttackProperties->IsAttacking = true;
  other->Info->CurrentAttackProperties->AttackedTarget = true;
  other->Info->CurrentAttackProperties->AttackCooldownTick = 5000;
  // The same call on a walker leads to a sent change, so the silence checked below comes from
  // whose hero it is and not from a lack of anything to send.
  other->MoveToTile(*stage.map, {8, 8});
  stage.calls.clear();
  Step(12);
  EXPECT_EQ(other->passes, 0);
  // 5192: the tick grew by the frame times alone, so nothing set it back in between.
  EXPECT_EQ(other->Info->CurrentAttackProperties->AttackCooldownTick, 5000 + 12 * 16)
      << "it cools down but never repeats";
  for (const auto& call : stage.Of(doubles::VellStageDouble::SENT)) EXPECT_NE(call.id, "other-hero");
}

TEST_F(IsoVellObjectUpdateTest, AChangeBetweenTwoPassesIsSentInTheUpdateThatMadeIt) {
  auto unit = Make("walker", VellObjectType::MONSTER, {4, 4});
  // Leaves the counter between the first pass and the one due in the 11th update, so the message
  // checked below cannot come from a pass.
  Step(3);
  stage.calls.clear();
  unit->MoveToTile(*stage.map, {4, 7});
  Step();
  const auto sent = stage.Of(doubles::VellStageDouble::SENT, Type::UPDATE_OBJECT);
  ASSERT_EQ(sent.size(), 1u) << "the leg that began in the 5th update, between passes";
  EXPECT_EQ(sent.front().id, "walker");
  EXPECT_TRUE(sent.front().onlyHost) << "everything but a hero is sent by the host";

  auto hero = Make("hero", VellObjectType::PLAYER, {9, 9});
  stage.mainPlayer = hero;
  // Gets the hero's first update, with its pass, out of the way; the record is emptied only
  // afterwards, so what follows stems from the move.
  Step();
  stage.calls.clear();
  hero->MoveToTile(*stage.map, {9, 12});
  Step();
  // Looks for the hero's message by id, because the walker is still on its way and may send
  // changes in the same frame.
  bool heroSent = false;
  for (const auto& call : stage.Of(doubles::VellStageDouble::SENT, Type::UPDATE_OBJECT))
    if (call.id == "hero") heroSent = !call.onlyHost;
  EXPECT_TRUE(heroSent) << "a hero's change comes from its own device, host or not";
}

TEST_F(IsoVellObjectUpdateTest, ADeadObjectIsRemovedAndTheFrameGoesOnWithTheNextOne) {
  auto dead = Make("dead", VellObjectType::MONSTER, {4, 4});
  auto next = Make("next", VellObjectType::MONSTER, {6, 4});
  dead->ObjectInfo->IsDeath = true;
  Step();
  ASSERT_EQ(stage.Count(doubles::VellStageDouble::REMOVED), 1u);
  // The local pointer keeps the object readable after its removal. Its info is gone by then, so
  // code that holds on to an object has to check this before using it.
  EXPECT_EQ(dead->ObjectInfo, nullptr) << "disposed by the stage";
  EXPECT_EQ(dead->passes, 0) << "nothing else ran in that update";
  EXPECT_EQ(next->passes, 1) << "the next object was updated in the same frame";
  EXPECT_EQ(stage.map->AllObjects().size(), 1u);

  auto hero = Make("hero", VellObjectType::PLAYER, {8, 8});
  // This switch decides whether death takes the object off the map, so the same death flag that
  // removed the monster leaves the hero in place for three updates.
  hero->ObjectInfo->RemoveOnDeath = false;
  hero->ObjectInfo->IsDeath = true;
  Step(3);
  EXPECT_TRUE(hero->ObjectInfo) << "a hero stays on the map until revived or reset";
}

TEST_F(IsoVellObjectUpdateTest, AMinionWalksItsRouteAndReachesTheHouseOnlyOnTheHost) {
  const std::vector<Point> route{{4, 6}, {6, 6}, {6, 9}};
  // The host's round ends with its minion removed, so the guest's minion walks on an empty map. On
  // the guest the loop runs its full 2000 frames, as no arrival ever ends it.
  for (const bool host : {true, false}) {
    stage.host = host;
    stage.calls.clear();
    auto minion = Make(host ? "host-minion" : "guest-minion", VellObjectType::MONSTER, {4, 3});
    minion->ObjectInfo->CanAttack = false;
    minion->DestinationFinalPath = route;
    minion->DestinationFinalPathIndex = 0;
    minion->IsPathMovingTowardFinalDestination = true;
    // The first leg is started by hand on both sides. Going on from there is the host's part,
    // which is why the guest's minion stops at the first route tile with its index still at 0.
    minion->MoveToTile(*stage.map, route.front());
    std::vector<Point> cellsAtEachRouteStep;
    int frames = 0;
    while (stage.Count(doubles::VellStageDouble::ARRIVED) == 0 && frames < 2000) {
      // Read before the frame, so that a difference afterwards shows the very update in which a
      // route tile was reached, while the minion's cell is still that tile. Three entries for
      // three tiles mean the index also moves on at the last one.
      const auto index = minion->DestinationFinalPathIndex;
      Step();
      ++frames;
      if (minion->DestinationFinalPathIndex != index) cellsAtEachRouteStep.push_back(minion->TilePos);
    }
    if (!host) {
      EXPECT_EQ(stage.Count(doubles::VellStageDouble::ARRIVED), 0u) << "the guest moves it only by messages";
      EXPECT_EQ(minion->DestinationFinalPathIndex, 0);
      EXPECT_EQ(minion->TilePos, route.front()) << "it stands where its first path ended";
      continue;
    }
    ASSERT_EQ(stage.Count(doubles::VellStageDouble::ARRIVED), 1u);
    EXPECT_EQ(minion->TilePos, route.back()) << "handed over in the update after the last tile was reached";
    EXPECT_EQ(cellsAtEachRouteStep, (std::vector<Point>{route[0], route[1], route[2]}))
        << "each arrival at a route tile sends it on to the next";
    // Inactive objects are no targets, so nothing picks out the minion while it fades.
    EXPECT_FALSE(minion->ObjectInfo->IsActive);
    EXPECT_EQ(stage.Count(doubles::VellStageDouble::DEATH), 0u) << "an arrival is no kill";
    EXPECT_EQ(stage.Count(doubles::VellStageDouble::SENT, Type::DEATH_OBJECT), 0u);
    // 70 x 16 = 1120 ms, just past the fade of 1000 ms.
    Step(70, 16);
    EXPECT_EQ(stage.Count(doubles::VellStageDouble::REMOVED), 1u) << "faded out in 1 s, then removed";
  }
}

TEST_F(IsoVellObjectUpdateTest, AnInactiveObjectStillCullsAndPlacesItsBarButNeitherMovesNorCoolsDown) {
  auto unit = Make("idle", VellObjectType::TRAP, {5, 5}, fixture::Stats(), "Plain", true);
  Step();
  auto& attack = *unit->Info->CurrentAttackProperties;
  // The attack has to start while the object is active, and the switch to inactive comes after it:
  // the test is about a timer that is already running.
  attack.AttackedTarget = true;
  attack.AttackCooldownTick = 0;
  unit->Attack(std::nullopt, -1, true, false);
  ASSERT_TRUE(unit->ObjectInfo->IsUnderAttackMoving) << "its attack animation runs";
  unit->ObjectInfo->IsActive = false;
  unit->MoveToTile(*stage.map, {5, 8});
  // Taken after the path is set and before the shift by hand, so a single walking step would show
  // as a difference other than 3.
  const Point before{unit->x, unit->y};
  unit->x += 3;  // moved by hand: the bar follows it
  // 640 ms, longer than the 500 ms attack animation. The same time would have put 640 on the
  // cooldown tick of an active object.
  Step(40);
  EXPECT_EQ(unit->x, before.x + 3) << "no movement step";
  EXPECT_EQ(attack.AttackCooldownTick, 0) << "no cooldown";
  EXPECT_FALSE(unit->ObjectInfo->IsUnderAttackMoving) << "the attack animation timer ran out (500 ms)";
  EXPECT_DOUBLE_EQ(unit->HealthBar()->x, unit->x - unit->HealthBarBack()->Width() / 2);
}

TEST_F(IsoVellObjectUpdateTest, WalksPlayTheFacingAndAStopShowsTheStillPoseOnlyWhenTheSkinHasOne) {
  auto walker = Make("walker", VellObjectType::MONSTER, {4, 4});
  walker->ObjectInfo->CanAttack = false;
  walker->ObjectInfo->StopArmatureOnStopMoving = true;
  // These flags come from the animation names in the skin. "Walker" has an attack for each facing
  // but no plain "Attack", so the directional flag is set and the plain one is not; the attack
  // time is that of the 6 frames.
  EXPECT_TRUE(walker->ObjectInfo->GotStandardMovementDirection);
  EXPECT_TRUE(walker->ObjectInfo->GotStandardStillMovementDirection);
  EXPECT_TRUE(walker->ObjectInfo->GotStandardAttackDirection);
  EXPECT_FALSE(walker->ObjectInfo->GotAttack);
  EXPECT_DOUBLE_EQ(walker->attackTime, 250);
  auto& animation = walker->ObjectArmature()->GetAnimation();
  walker->MoveToTile(*stage.map, {4, 8});  // down the flat y axis: the front-left facing
  Step(2);
  EXPECT_EQ(animation.LastAnimationName(), "FrontLeft");
  EXPECT_TRUE(walker->ObjectInfo->IsMoving);
  // Ample time for four cells, so the walk is over and the stop has had its update.
  Step(400);
  EXPECT_FALSE(walker->ObjectInfo->IsMoving);
  EXPECT_EQ(animation.LastAnimationName(), "FrontLeftStill");

  // Turned by hand while standing: the still pose of the new facing at the next update.
  walker->OverwriteDirection(IsoVellObject::DIRECTION_BACKRIGHT);
  Step();
  EXPECT_EQ(animation.LastAnimationName(), "BackLeftStill");
  EXPECT_EQ(walker->ObjectSprite()->scaleX, -1) << "right-hand facings are mirrored";

  auto plain = Make("plain", VellObjectType::TRAP, {8, 4}, fixture::Stats(), "Plain");
  EXPECT_TRUE(plain->ObjectInfo->GotAttack);
  EXPECT_TRUE(plain->ObjectInfo->GotStill);
  EXPECT_DOUBLE_EQ(plain->attackTime, 500);
  auto bare = Make("bare", VellObjectType::TRAP, {10, 4}, fixture::Stats(), "Bare");
  bare->ObjectInfo->StopArmatureOnStopMoving = true;
  // -1 marks a skin without any attack animation.
  EXPECT_EQ(bare->attackTime, -1);
  bare->ObjectArmature()->GetAnimation().GotoAndPlay("Idle");
  // The unit has not moved, so without this the update might have nothing to redraw and the
  // unchanged name would prove little.
  bare->ForceMovementRedraw = true;
  Step();
  EXPECT_EQ(bare->ObjectArmature()->GetAnimation().LastAnimationName(), "Idle")
      << "without walks or a still pose the animation stays";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
