// The minion kinds as the maker builds them: the settings that tell the kinds apart, the instance
// built during a change of map, the route walk of flyers and walkers past a cell only walkers
// find blocked, and the sounds left behind after disposal.
#include <gtest/gtest.h>

#include "../FamilyFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Bug.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

using fixture::Point;
using isoengine::IsoLayerName;

// Builds minions by numeric kind id through EnemyMaker, places them on the stage, and checks them
// at rest and in motion. The resting checks read the settings straight after the build. The motion
// checks step the stage frame by frame and sample positions, because a crossing or a bob shows
// only while it happens. Minions take their armature from a pool and return it in Dispose, so
// tests that build several kinds dispose each one before the next.
class EnemyBaseTest : public fixture::FamilyFixture {
 protected:
  // Create gives null for an id no kind has. Placing is skipped then and the null reaches the
  // caller, so tests assert on the result before using it.
  std::shared_ptr<EnemyBase> Minion(std::int32_t type, Point cell, const std::string& id = "minion") {
    auto minion = EnemyMaker::Create(id, type, 1, &stage);
    if (minion) Place(minion, cell);
    return minion;
  }
};

TEST_F(EnemyBaseTest, EachKindCarriesTheSettingsThatSetItApart) {
  struct Row {
    std::int32_t id;
    double hopPause;
    double barOffset;
    double scale;
    bool cache;
    std::int32_t hitOnHouse;
    bool routeKeeper;
    bool flies;
    bool knockBack;
  };
  // The rows cover ids 1000 to 1016 without a gap. The route keepers are 1003, 1007 and 1012, and
  // of these only 1007 can be knocked back, so the two columns do not follow from each other. The
  // flyers are 1006 and 1009.
  const Row rows[] = {
      {1000, 200, 0, 1.1, false, 1, false, false, true}, {1001, 150, -15, 1, false, 1, false, false, true},
      {1002, 100, -15, 1, false, 1, false, false, true}, {1003, 200, -15, 1.35, false, 10, true, false, false},
      {1004, 0, 30, 1, false, 1, false, false, true},    {1005, 0, 0, 1, false, 1, false, false, true},
      {1006, 0, 0, 1, false, 1, false, true, true},      {1007, 100, -15, 1, false, 1, true, false, true},
      {1008, 300, 0, 1.2, true, 10, false, false, true}, {1009, 0, 0, 1.25, false, 1, false, true, true},
      {1010, 0, 0, 1, false, 1, false, false, true},     {1011, 0, 0, 1.25, true, 1, false, false, true},
      {1012, 0, 0, 1.5, true, 10, true, false, false},   {1013, 150, 0, 1.15, true, 1, false, false, true},
      {1014, 0, 0, 1.2, false, 1, false, false, true},   {1015, 100, 0, 1, false, 1, false, false, true},
      {1016, 0, 0, 1.3, true, 10, false, false, true},
  };
  for (const Row& r : rows) {
    // Adds the kind's id to each failure message below, which would otherwise not tell which row
    // failed.
    SCOPED_TRACE(r.id);
    const auto minion = Minion(r.id, {4, 4}, "m" + std::to_string(r.id));
    ASSERT_TRUE(minion);
    ASSERT_TRUE(minion->ObjectArmature()) << "its armature comes from the pool";
    const auto& flags = *minion->ObjectInfo;
    EXPECT_EQ(flags.ObjectType, VellObjectType::MONSTER);
    EXPECT_TRUE(minion->HealthBar()) << "every minion shows its health";
    // About 58.18, the same for every kind: the width does not follow the kind's own scale, which
    // runs from 1 to 1.5.
    EXPECT_DOUBLE_EQ(flags.HealthBarWidth, 64 / 1.1);
    EXPECT_DOUBLE_EQ(minion->PauseBetweenAnimation, r.hopPause);
    EXPECT_DOUBLE_EQ(flags.HealthBarOffset.y, r.barOffset);
    EXPECT_DOUBLE_EQ(minion->ObjectArmature()->Display()->scaleX, r.scale);
    EXPECT_EQ(minion->ObjectArmature()->GetAnimationCache() != nullptr, r.cache);
    EXPECT_EQ(minion->Info->HitOnHouse, r.hitOnHouse);
    EXPECT_EQ(flags.CanMoveOnAttack, r.knockBack);
    EXPECT_EQ(flags.AttackObjectType, (std::vector<std::int32_t>{0, 101, 102}));
    // A route keeper follows only type 101 but still attacks all three types, so the follow list
    // is checked apart from the attack list above.
    const std::vector<std::int32_t> follows =
        r.routeKeeper ? std::vector<std::int32_t>{101} : std::vector<std::int32_t>{0, 101, 102};
    EXPECT_EQ(flags.FollowObjectType, follows);
    EXPECT_EQ(minion->CollisionLayerInfo->LayerName,
              r.flies ? IsoLayerName::LAYER_COLLISION_FLYING_MONSTER : IsoLayerName::LAYER_COLLISION_MONSTER);
    EXPECT_FALSE(minion->createCollision) << "a minion blocks no cell";
    // Hands the armature back before the next kind is built. flags refers into this minion's
    // ObjectInfo, so nothing may read it after this.
    minion->Dispose();
  }
}

TEST_F(EnemyBaseTest, KindsThatReachFartherKeepClosingInToTheBuiltInTriggerDistance) {
  // The second number is both the range and the trigger distance of the kind's first attack. The
  // nearest trigger distance must stay below it: a minion with reach 200 goes on walking after its
  // target comes within 200.
  for (const auto& [type, reach] : {std::pair{1008, 200.0}, std::pair{1011, 150.0}, std::pair{1016, 200.0}}) {
    const auto minion = Minion(type, {4, 4});
    const auto& first = *minion->Info->AttackProperties.front();
    EXPECT_EQ(first.AttackRange, reach);
    EXPECT_EQ(first.TriggerAttackDistance, reach);
    EXPECT_LT(minion->NearestTriggerAttackDistance, reach) << type << " stops walking at its smaller built-in one";
    minion->Dispose();
  }
  // The snail's walk time is in place before its skin is measured; the yeti's only after.
  const auto snail = Minion(1003, {4, 4});
  // Gets its own id and cell because the snail is still on the stage under the default id.
  const auto yeti = Minion(1016, {6, 6}, "yeti");
  EXPECT_EQ(snail->AnimationPlayTime, 0.75);
  EXPECT_EQ(yeti->AnimationPlayTime, 0.8);
  EXPECT_EQ(snail->Info->AttackProperties.front()->HitRange, 15);
}

TEST_F(EnemyBaseTest, AMinionBuiltDuringAChangeOfMapOnlyCarriesItsSounds) {
  // Must be set before Create, since the choice of a sounds-only instance is made while the minion
  // is built. Create is called directly here, as such an instance is never placed.
  stage.mapChanging = true;
  const auto minion = EnemyMaker::Create("aa", 1011, 1, &stage);
  ASSERT_TRUE(minion);
  EXPECT_TRUE(minion->SoundListOnly());
  EXPECT_FALSE(minion->ObjectArmature());
  EXPECT_FALSE(minion->HealthBar());
  EXPECT_EQ(minion->ObjectInfo->ObjectType, VellObjectType::PLAYER) << "the base's default type";
  ASSERT_EQ(minion->MovementSounds().size(), 2u);
  // Sound ids are the object's id, the sound's name and a number counted from 1, so index 1 of the
  // minion "aa" is "aamovement2".
  EXPECT_EQ(minion->MovementSounds()[1].Id, "aamovement2");
  ASSERT_EQ(minion->RandomSounds().size(), 5u);
  EXPECT_EQ(minion->RandomSounds()[4].Path, "assets/sounds/monsters/Goblin/voice05.mp3");
  minion->Dispose();
  // A second Dispose must do no harm, even on an instance that never had an armature or a health
  // bar.
  minion->Dispose();
  EXPECT_FALSE(EnemyMaker::Create("aa", 1017, 1, &stage)) << "no kind has that id";
  EXPECT_FALSE(EnemyMaker::Create("aa", 508, 1, &stage));
}

TEST_F(EnemyBaseTest, AFlyerCrossesACellThatOnlyWalkersFindBlocked) {
  // Walls off column 6 from row 2 to row 8. The straight way along row 5 from {3, 5} to {9, 5}
  // meets it at {6, 5}, and a walker has to go around one of its ends.
  Show(fixture::FamilyMap({{6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}}));
  auto walk = [&](std::int32_t type, const std::string& id) {
    const auto minion = Minion(type, {3, 5}, id);
    minion->DestinationFinalPath = {{3, 5}, {9, 5}};
    minion->DestinationFinalPathIndex = 0;
    minion->IsPathMovingTowardFinalDestination = true;
    // The first leg leads to the cell the minion already stands on. From there it must go on to
    // the second route point by itself, which is the part under test.
    minion->MoveToTile(*stage.map, {3, 5});
    return minion;
  };
  const auto bug = walk(1006, "bug");
  const auto blob = walk(1000, "blob");
  bool bugCrossed = false, blobCrossed = false;
  // Ends as soon as both have arrived. The limit of 1200 frames turns a minion that gets stuck
  // into a failed count instead of an endless loop.
  for (int frame = 0; frame < 1200 && !(stage.Count(doubles::VellStageDouble::ARRIVED) == 2); ++frame) {
    Step();
    // ObjectInfo is checked first because the loop goes on after one of the two has arrived, and a
    // disposed minion may no longer have it.
    if (bug->ObjectInfo && bug->TilePos == Point{6, 5}) bugCrossed = true;
    if (blob->ObjectInfo && blob->TilePos.x == 6 && blob->TilePos.y >= 2 && blob->TilePos.y <= 8) blobCrossed = true;
  }
  EXPECT_TRUE(bugCrossed) << "the flyer goes straight through";
  EXPECT_FALSE(blobCrossed) << "the walker goes around the wall";
  EXPECT_EQ(stage.Count(doubles::VellStageDouble::ARRIVED), 2u) << "both reach the end of the route";
}

TEST_F(EnemyBaseTest, TheBugsShadowStaysOnTheGroundWhileItsFigureBobs) {
  const auto bug = std::dynamic_pointer_cast<Bug>(Minion(1006, {5, 5}, "bug"));
  ASSERT_TRUE(bug && bug->ShadowSprite());
  const auto figure = bug->ObjectArmature()->Display();
  // Taken before the first step and compared exactly on each frame, so even a slight drift of the
  // shadow with the figure fails.
  const double shadowY = bug->ShadowSprite()->y;
  double low = 0, high = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    low = std::min(low, figure->y);
    high = std::max(high, figure->y);
    ASSERT_EQ(bug->ShadowSprite()->y, shadowY);
  }
  EXPECT_GE(low, -15);
  EXPECT_LT(high, 15);
  // Without a least travel, a figure that never moved would meet both bounds above.
  EXPECT_GT(high - low, 5) << "it bobs";
  EXPECT_FALSE(bug->ObjectArmature()->GetBone("Shadow")->visible) << "the armature's own shadow is hidden";
  // Holds on to the armature past Dispose, so its state on return to the pool can be read. Its
  // next user must find the shadow visible and y at 0.
  const auto skin = bug->ObjectArmature();
  bug->Dispose();
  EXPECT_TRUE(skin->GetBone("Shadow")->visible) << "the pooled armature goes back with its shadow";
  EXPECT_EQ(skin->Display()->y, 0);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
