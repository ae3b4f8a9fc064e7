// Traps as the maker builds them: their layers and types, placing and blocking, cells given back
// on disposal, the attack return a fixed time after the attack with a sound of each trap's own,
// the ambient sound's volume from its first play, and the follower limits of the attackable kinds.
#include <gtest/gtest.h>

#include "../FamilyFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapMaker.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using fixture::Point;
using isoengine::IsoLayerName;

// TrapReady ends the ghost state that TrapMaker leaves a trap in, so PutDown calls it after
// placing and the final path then holds just the trap's own cell. A test that checks the ghost
// calls the maker itself. googletest builds a new fixture for each test, so ids such as "trap" may
// repeat between tests.
class TrapBaseTest : public fixture::FamilyFixture {
 protected:
  // A trap put down on a cell, as the stage puts it down.
  std::shared_ptr<TrapBase> PutDown(std::int32_t type, Point cell, const std::string& id = "trap") {
    auto trap = TrapMaker::Create(id, type, 1, &stage);
    Place(trap, cell);
    trap->TrapReady();
    trap->DestinationFinalPath = {cell};
    return trap;
  }
  std::shared_ptr<enemies::EnemyBase> Minion(Point cell, const std::string& id, std::int32_t type = 1000) {
    return Place(enemies::EnemyMaker::Create(id, type, 1, &stage), cell);
  }
  // Counts the holds on one cell of the named layer, x being the column and y the row. 0 means the
  // cell is free there, whatever the other layers hold.
  std::int32_t Holders(const std::string& layer, Point cell) const {
    return Layer(layer)->HoldCount(static_cast<int>(cell.x), static_cast<int>(cell.y));
  }
};

TEST_F(TrapBaseTest, EachKindStandsOnItsLayerAndBlocksItsCellUntilDisposed) {
  struct Row {
    std::int32_t id;
    std::string layer;
    std::int32_t type;
    bool blocks;
    bool bar;
  };
  const auto& OBJECT = IsoLayerName::LAYER_COLLISION_OBJECT;
  const auto& NOROAD = IsoLayerName::LAYER_COLLISION_TRAP_NOROAD;
  // Row 505 is the one kind that blocks nothing: its hold count must stay 0 even after its first
  // update. The health bar goes with types 101 and 102; the rows of type 100 have none.
  const Row rows[] = {
      {500, OBJECT, 101, true, true},  {501, OBJECT, 100, true, false},
      {502, NOROAD, 100, true, false}, {503, OBJECT, 102, true, true},
      {504, NOROAD, 100, true, false}, {505, IsoLayerName::LAYER_COLLISION, 100, false, false},
      {506, OBJECT, 101, true, true},  {507, NOROAD, 100, true, false},
      {508, OBJECT, 100, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Point cell{7, 7};
    auto trap = TrapMaker::Create("t" + std::to_string(r.id), r.id, 1, &stage);
    // An assertion and not an expectation, because the lines below dereference the trap and its
    // parts.
    ASSERT_TRUE(trap && trap->ObjectArmature());
    EXPECT_FALSE(trap->ObjectInfo->IsActive) << "a ghost takes no part in play";
    EXPECT_EQ(trap->CollisionLayerInfo->LayerName, r.layer);
    EXPECT_EQ(trap->MovingLayerInfo->LayerName, IsoLayerName::LAYER_COLLISION_MONSTER);
    EXPECT_EQ(trap->ObjectInfo->ObjectType, r.type);
    EXPECT_EQ(trap->HealthBar() != nullptr, r.bar);
    EXPECT_EQ(trap->ObjectInfo->AttackObjectType, std::vector<std::int32_t>{VellObjectType::MONSTER});
    Place(trap, cell);
    trap->TrapReady();
    // The hold is taken in an update and not in TrapReady alone, so one frame must run before the
    // cell is read.
    Step();
    EXPECT_EQ(Holders(r.layer, cell), r.blocks ? 1 : 0) << "blocked from its first update";
    // A trap on the object layer is checked against the no-road layer and the other way round;
    // 505, on neither, is checked against both.
    for (const auto& other : {OBJECT, NOROAD})
      if (other != r.layer) {
        EXPECT_EQ(Holders(other, cell), 0) << "traps of other layers may share the tile";
      }
    // No frame runs between the disposal and the count, so the release has to happen inside
    // Dispose. The next row depends on it too, since all rows use cell (7, 7).
    trap->Dispose();
    EXPECT_EQ(Holders(r.layer, cell), 0) << "given back at once";
  }
  // With the map changing, the object is built without an armature and still answers for its sound
  // paths, so these can be listed without a trap to show.
  stage.mapChanging = true;
  const auto soundList = TrapMaker::Create("aa", 507, 1, &stage);
  EXPECT_TRUE(soundList->SoundListOnly());
  EXPECT_FALSE(soundList->ObjectArmature());
  EXPECT_EQ(soundList->ThrowSound(), "assets/sounds/traps/Ballista_Arrow.mp3");
  EXPECT_EQ(soundList->AttackFinishSoundUrl(), "assets/sounds/traps/Ballista_AttackReturn.mp3");
  soundList->Dispose();
  // 508 is the last kind in the table; for the number after it the maker returns an empty pointer.
  EXPECT_FALSE(TrapMaker::Create("aa", 509, 1, &stage));
}

// Two traps of one kind attack in the same frame, so a sound shared between them would show: each
// id is the trap's own id put before the file path, as in "left" + path.
TEST_F(TrapBaseTest, TheAttackReturnComesItsTimeAfterTheAttackWithEachTrapsOwnSound) {
  const std::string returnSound = "assets/sounds/traps/DartThrower_AttackReturn.mp3";
  AddFileSound(returnSound);
  AddFileSound("assets/sounds/traps/DartThrower_Attack.mp3");
  auto hero = Make("hero", VellObjectType::PLAYER, {6, 8});
  stage.mainPlayer = hero;
  IsoVellObject::SetSoundObject(hero);
  auto left = PutDown(502, {3, 6}, "left");
  auto right = PutDown(502, {10, 6}, "right");
  // With AutoFollow off the minions stay one column to the right of their traps, within reach for
  // the first frame.
  for (const auto& [cell, id] : {std::pair{Point{4, 6}, "a"}, std::pair{Point{11, 6}, "b"}})
    Minion(cell, id)->ObjectInfo->AutoFollow = false;
  Step();
  ASSERT_EQ(stage.Count(doubles::VellStageDouble::SENT, socketgamedata::SocketGameDataType::ATTACK_OBJECT), 2u)
      << "each attacks the minion beside it";
  EXPECT_FALSE(Registered(left->AttackReturnSoundId()));
  // 30 frames of 16 ms make 480 ms and the two after them 512 ms, so the return has to start
  // between those times. Another delay in the trap needs new frame counts here.
  Step(30);  // 480 ms after the attack
  EXPECT_FALSE(Registered(left->AttackReturnSoundId()));
  Step(2);
  EXPECT_TRUE(Playing("left" + returnSound));
  EXPECT_TRUE(Playing("right" + returnSound)) << "each its own copy";
  EXPECT_EQ(left->ObjectArmature()->GetAnimation().LastAnimationState()->Name(), "AttackReturn");
  // Disposing one trap must unregister its own copy alone; the right trap's sound is still needed.
  left->Dispose();
  EXPECT_FALSE(Registered("left" + returnSound));
  EXPECT_TRUE(Registered("right" + returnSound));
}

TEST_F(TrapBaseTest, ATrapAttacksAgainOnlyOnceItsCooldownHasPassed) {
  auto dart = PutDown(502, {3, 6});
  auto minion = Minion({4, 6}, "a");
  minion->ObjectInfo->AutoFollow = false;
  minion->Info->Health = 1000;  // lives through several darts
  const auto attacks = [&] {
    return stage.Count(doubles::VellStageDouble::SENT, socketgamedata::SocketGameDataType::ATTACK_OBJECT);
  };
  Step();
  ASSERT_EQ(attacks(), 1u) << "the dart thrower attacks the minion beside it";
  // The division drops a part of a frame, and the five frames of slack on each side cover that. A
  // cooldown of 1000 ms would give 62 frames: no second attack after 57 (912 ms), one after 67
  // (1072 ms).
  const int cooldownFrames = static_cast<int>(dart->Info->AttackProperties.front()->Cooldown / 16);
  // Guards the sum below: with a very short cooldown, the count less five would leave little or no
  // waiting to test.
  ASSERT_GT(cooldownFrames, 10);
  Step(cooldownFrames - 5);
  EXPECT_EQ(attacks(), 1u) << "not again within its cooldown";
  Step(10);
  EXPECT_EQ(attacks(), 2u) << "again once its cooldown has passed";
}

TEST_F(TrapBaseTest, TheAmbientSoundStartsAtTheVolumeForTheHerosDistance) {
  const std::string spark = "assets/sounds/traps/Spark.mp3";
  AddFileSound(spark);
  auto hero = Make("hero", VellObjectType::PLAYER, {5, 5});
  stage.mainPlayer = hero;
  auto dynamite = TrapMaker::Create("dynamite", 505, 1, &stage);
  Place(dynamite, {7, 5});
  // Worked out before TrapReady with trap and hero already in place, so it is the very volume the
  // first play should have. The check above 0 keeps the test from passing on silence.
  const auto expected = dynamite->GetVolumeForDistance(0, 0.5, 0, 12 * 64, *hero);
  ASSERT_GT(expected, 0);
  dynamite->TrapReady();
  const auto sound = sounds::SoundManager::getInstance()->getSound(spark);
  ASSERT_TRUE(Playing(spark));
  EXPECT_DOUBLE_EQ(sound->volume(), expected) << "known before it is heard";
  // The hero goes from two columns away to five columns and seven rows away. The volume is
  // adjusted in an update, hence the frame before it is read again.
  hero->MoveToTileNow(*stage.map, {12, 12});
  Step();
  EXPECT_LT(sound->volume(), expected) << "it follows the hero's distance";
}

TEST_F(TrapBaseTest, AttackableTrapsTakeAsManyFollowersAsTheyAllow) {
  struct Row {
    std::int32_t trap;
    std::size_t minions;
    std::int32_t followers;
  };
  // 503 takes three of four minions and 506 one of two, so one is turned away in both rows. 500
  // takes all five, which shows room for at least that many.
  for (const Row& r : {Row{503, 4, 3}, Row{506, 2, 1}, Row{500, 5, 5}}) {
    SCOPED_TRACE(r.trap);
    // A new map for each row, so that no hold or object of the row before can count.
    Show(fixture::FamilyMap());
    stage.calls.clear();
    auto trap = PutDown(r.trap, {8, 8}, "decoy");
    // The dog would chase them; here it only waits to be followed.
    trap->ObjectInfo->AutoFollow = false;
    std::vector<std::shared_ptr<enemies::EnemyBase>> minions;
    for (std::size_t i = 0; i < r.minions; ++i) {
      auto minion = Minion({8, 8}, "m" + std::to_string(i), 1001);
      // Side by side, within 30 of the trap on the horizontal.
      minion->x = trap->x + (static_cast<double>(i) - static_cast<double>(r.minions) / 2) * 15;
      minions.push_back(minion);
    }
    Step();
    EXPECT_EQ(trap->ObjectInfo->NumOfFollower, r.followers);
    // The trap's own counter and the minions' targets are kept on different objects; counting the
    // minions as well shows that the two agree.
    int following = 0;
    for (const auto& m : minions) following += m->FollowingObject() == trap ? 1 : 0;
    EXPECT_EQ(following, r.followers);
    for (const auto& m : minions) m->Dispose();
    trap->Dispose();
  }
}

TEST_F(TrapBaseTest, AMinionAtEightyFiveFromASpikeWallNeitherFollowsNorTargetsIt) {
  auto wall = PutDown(500, {8, 8}, "wall");
  auto minion = Minion({8, 8}, "minion", 1001);
  // Inactive while it is moved by hand, so it takes no part in play from its starting place on the
  // wall's own cell.
  minion->ObjectInfo->IsActive = false;
  // 85 on the isometric measure: straight right of the wall.
  minion->x = wall->x + 85;
  minion->y = wall->y;
  minion->ObjectInfo->IsActive = true;
  // The list of objects in range is rebuilt on the spot, because LiveTargets is asked before a
  // frame has run.
  minion->RefreshObjectInRange(&stage, true);
  EXPECT_TRUE(minion->LiveTargets(*minion->Info->AttackProperties.front()).empty());
  Step();
  EXPECT_NE(minion->FollowingObject(), wall);
  // Placed again from the wall's position, as the minion may have walked during the frame. 75 and
  // 85 lie on either side of the limit of 80.
  minion->x = wall->x + 75;
  minion->RefreshObjectInRange(&stage, true);
  EXPECT_EQ(minion->LiveTargets(*minion->Info->AttackProperties.front()).size(), 1u) << "within 80 it does";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
