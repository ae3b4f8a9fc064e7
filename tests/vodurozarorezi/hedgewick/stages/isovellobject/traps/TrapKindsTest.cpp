// The kinds with rules of their own: the guard dog's chase and return over cells other traps hold,
// the ballista's arrow and attack return, the explosives' countdowns with their single blast, and
// the mine armed by a received flag.
#include <gtest/gtest.h>

#include "../FamilyFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Ballista.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Dynamite.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TNTMine.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapMaker.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using isoengine::IsoLayerName;
using Type = socketgamedata::SocketGameDataType;

class TrapKindsTest : public fixture::FamilyFixture {
 protected:
  // The cast gives tests the methods of one kind, such as Arrow or AttackInRange. It yields null
  // if the maker built another kind, so T has to match the type number.
  template <class T = TrapBase>
  std::shared_ptr<T> PutDown(std::int32_t type, Point cell, const std::string& id = "trap") {
    auto trap = std::dynamic_pointer_cast<T>(TrapMaker::Create(id, type, 1, &stage));
    Place(trap, cell);
    trap->TrapReady();
    trap->DestinationFinalPath = {cell};
    return trap;
  }
  std::shared_ptr<enemies::EnemyBase> Minion(Point cell, const std::string& id) {
    return Place(enemies::EnemyMaker::Create(id, 1001, 1, &stage), cell);
  }
  // Counts the attack messages sent by anyone, not just by explosives. A minion that attacked
  // would be counted as a blast, so tests that use this must keep their minions from attacking.
  std::size_t Blasts() const { return stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT); }
  // "(none)" stands for a timer text that is gone, as after the fuse has ended, and so differs
  // from a text that is there but empty.
  static std::string Shown(const ExplosiveTrap& trap) {
    return trap.TimerText() ? trap.TimerText()->Text()->Text() : "(none)";
  }
};

TEST_F(TrapKindsTest, TheDogChasesFromItsPostAndComesBackWithoutFreeingAnotherTrapsCell) {
  const auto& OBJECT = IsoLayerName::LAYER_COLLISION_OBJECT;
  // Mine, dog and minion share row 5 at columns 7, 5 and 11, so the straight way from the dog to
  // the minion leads over the mine's cell.
  auto mine = PutDown(508, {7, 5}, "mine");
  auto dog = PutDown(506, {5, 5}, "dog");
  Step();
  ASSERT_EQ(Layer(OBJECT)->HoldCount(7, 5), 1);
  ASSERT_EQ(Layer(OBJECT)->HoldCount(5, 5), 1) << "the dog holds its post";
  // What the path finder reads: the grid itself, not only the hold counts.
  const auto grid = [&](int column, int row) {
    return Layer(OBJECT)->LayerDataInt[0][static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  };
  EXPECT_EQ(grid(5, 5), 1);
  EXPECT_EQ(grid(7, 5), 1);
  // The mine must not go off: it only arms within its trigger distance, which the test keeps
  // out of reach by making its attack need more than the map.
  mine->Info->AttackProperties.front()->TriggerAttackDistance = -1;
  auto minion = Minion({11, 5}, "minion");
  // The minion neither follows nor attacks, and its health of 1e9 outlasts the bites of the whole
  // chase, so the dog does not turn back early.
  minion->ObjectInfo->AutoFollow = false;
  minion->ObjectInfo->AutoAttack = false;
  minion->ObjectInfo->CanMoveOnAttack = false;
  minion->Info->Health = 1e9;
  bool crossed = false;
  // Waits at most 300 frames, 4.8 seconds, and stops as soon as the chase begins. The assertion
  // below tells a late start from none at all.
  for (int frame = 0; frame < 300 && !dog->ObjectInfo->IsFollowing; ++frame) Step();
  ASSERT_TRUE(dog->ObjectInfo->IsFollowing) << "a minion came within its follow distance of the post";
  // Runs its full length even after the crossing, which leaves the dog time to reach the minion
  // and bite. The cell is sampled each frame, since TilePos shows just the present one.
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    if (dog->TilePos == Point{7, 5}) crossed = true;
  }
  EXPECT_TRUE(crossed) << "it ran over the mine's cell";
  EXPECT_LT(minion->Info->Health, 1e9) << "it bit";
  // The death of its target is what sends the dog home; 400 frames, or 6.4 seconds, are allowed
  // for the way back.
  minion->Death();
  for (int frame = 0; frame < 400; ++frame) Step();
  EXPECT_FALSE(dog->ObjectInfo->IsFollowing);
  EXPECT_EQ(dog->TilePos, (Point{5, 5})) << "back at its post";
  EXPECT_TRUE(dog->ObjectInfo->IsActive) << "a dog is not ended where it arrives";
  // Exactly 1: a dog that released the cell in passing would leave 0, and one that added a hold
  // and kept it would leave 2.
  EXPECT_EQ(Layer(OBJECT)->HoldCount(7, 5), 1) << "the mine's cell stays blocked after the dog left it";
  EXPECT_EQ(Layer(OBJECT)->HoldCount(5, 5), 1);
  EXPECT_EQ(Layer(OBJECT)->HoldCount(6, 5) + Layer(OBJECT)->HoldCount(8, 5), 0) << "nothing left held on its way";
  EXPECT_EQ(grid(5, 5), 1) << "its post is blocked in the grid again";
  EXPECT_EQ(grid(7, 5), 1) << "and the mine's cell still is";
  EXPECT_EQ(grid(6, 5) + grid(8, 5), 0);
}

TEST_F(TrapKindsTest, TheBallistasArrowFliesFiveHundredPixelsInAThirdOfASecondAndTheBowReloads) {
  const std::string returnSound = "assets/sounds/traps/Ballista_AttackReturn.mp3";
  AddFileSound(returnSound);
  auto ballista = PutDown<Ballista>(507, {4, 4}, "ballista");
  ASSERT_TRUE(ballista->TableSprite());
  EXPECT_EQ(ballista->GetChildIndex(ballista->TableSprite().get()), 0) << "the table lies under the bow";
  // The bone is hidden because the table is drawn by a sprite of its own, which would otherwise
  // appear twice.
  EXPECT_FALSE(ballista->ObjectArmature()->GetBone("Table")->visible);
  EXPECT_FALSE(ballista->Info->AttackProperties.front()->AttackMultipleTarget);
  auto target = Minion({10, 10}, "target");
  target->ObjectInfo->IsActive = false;  // kept where the test puts it
  // 500 px from the arrow's start point, which is 1.2 tiles above the ballista.
  target->x = ballista->x + 300;
  target->y = ballista->y - 32 * 1.2 + 400;
  ballista->Attack(IsoVellObject::TargetList{target}, -1, true);
  // Kept here so that the place of landing can still be read after the ballista has let go of its
  // arrow.
  const auto arrow = ballista->Arrow();
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(ballista->ObjectArmature()->GetBone("Arrow")->visible);
  // The frame counts add up from the shot: 12 make 192 ms, 13 make 208, 21 make 336 and 23 make
  // 368. They enclose the return at 200 ms and the landing at 350 ms, so a change to either time
  // moves them.
  Step(12);  // 192 ms
  EXPECT_FALSE(Registered(ballista->AttackReturnSoundId()));
  Step(1);  // 208 ms: the attack return began at 200
  EXPECT_TRUE(Playing(ballista->AttackReturnSoundId()));
  EXPECT_TRUE(ballista->ObjectArmature()->GetAnimation().LastAnimationState()->Name().ends_with("AttackReturn"));
  Step(8);  // 336 ms
  EXPECT_TRUE(ballista->Arrow()) << "still flying";
  Step(2);  // 368 ms
  EXPECT_FALSE(ballista->Arrow()) << "arrived at 350 ms and gone";
  EXPECT_NEAR(arrow->x, target->x, 1e-6);
  // The arrow ends 16 above the target's own point, not on it.
  EXPECT_NEAR(arrow->y, target->y - 16, 1e-6);
  Step(30);
  EXPECT_TRUE(ballista->ObjectArmature()->GetBone("Arrow")->visible) << "reloaded when the return ended";
}

TEST_F(TrapKindsTest, TheDynamiteCountsDownFromFiveAndBlowsUpOnce) {
  // Built by the maker directly and not by PutDown, since the text is first read while the trap is
  // still a ghost.
  auto dynamite = TrapMaker::Create("dynamite", 505, 1, &stage);
  const auto* fuse = dynamic_cast<Dynamite*>(dynamite.get());
  ASSERT_TRUE(fuse);
  EXPECT_EQ(Shown(*fuse), "5") << "the ghost shows it already";
  Place(dynamite, {6, 6});
  auto minion = Minion({7, 6}, "minion");
  minion->ObjectInfo->AutoFollow = false;
  dynamite->TrapReady();
  Step();
  EXPECT_EQ(Shown(*fuse), "5");
  // The number shown is the time left rounded up to whole seconds: after 16 ms 4984 ms remain,
  // shown as 5, and after 4016 ms 984 ms remain, shown as 1.
  Step(250);  // 4016 ms
  EXPECT_EQ(Shown(*fuse), "1") << "its last second";
  EXPECT_EQ(Blasts(), 0u);
  EXPECT_TRUE(Layer(IsoLayerName::LAYER_COLLISION)->HoldCount(6, 6) == 0) << "it blocks nobody's way";
  // Read just before the fuse ends, so the loss below belongs to the blast.
  const double health = minion->Info->Health;
  Step(63);  // 5024 ms
  EXPECT_EQ(Blasts(), 1u);
  EXPECT_EQ(Shown(*fuse), "(none)");
  EXPECT_LT(minion->Info->Health, health);
  // The trap stays until its blast animation is over. The wait is capped at 120 frames, and the
  // blasts are counted again afterwards to show that no second one came meanwhile.
  for (int frame = 0; frame < 120 && !stage.Count(VellStageDouble::REMOVED); ++frame) Step();
  EXPECT_EQ(Blasts(), 1u) << "the fuse ends once";
  EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 1u) << "ended after its blast animation";
}

// The spark of a lit fuse plays once, and a trap taken off the map before its blast (a season's
// end, the end of the match) stops it.
TEST_F(TrapKindsTest, TheSparkPlaysOnceAndStopsWithAFuseRemovedBeforeItsBlast) {
  const std::string spark = "assets/sounds/traps/Spark.mp3";
  AddFileSound(spark, 1000);
  // The dynamite is lit when put down, the mine when a minion comes near.
  const auto light = [](const std::shared_ptr<TrapBase>& trap) {
    if (auto* mine = dynamic_cast<TNTMine*>(trap.get())) mine->AttackInRange(true);
  };
  for (std::int32_t kind : {505, 508}) {
    SCOPED_TRACE(kind);
    auto once = PutDown(kind, {6, 6}, "once");
    light(once);
    ASSERT_TRUE(Playing(spark));
    // 1280 ms is more than the sound's 1000 and less than the mine's three seconds, the shorter of
    // the two fuses. Silence can then only mean that the sound was not repeated.
    Step(80);  // 1280 ms, before either fuse ends
    EXPECT_FALSE(Playing(spark)) << "one pass";
    EXPECT_FALSE(once->ObjectInfo->IsDeath) << "still burning";
    // Both traps play under the same sound path, so the first must be gone before the second is
    // listened to.
    once->Dispose();

    auto removed = PutDown(kind, {8, 8}, "removed");
    light(removed);
    // Just 160 ms of the 1000 have played, so the silence after Dispose cannot be the sound's
    // natural end.
    Step(10);
    ASSERT_TRUE(Playing(spark));
    removed->Dispose();
    EXPECT_FALSE(Playing(spark)) << "a disposed fuse is silent";
  }
}

TEST_F(TrapKindsTest, TheMineArmsByARecordsFlagOnTheOtherDeviceAndAwaitsTheHostsBlast) {
  // Set before the mine is made, so that it lives its whole life on a device that is not the host.
  stage.host = false;
  AddFileSound("assets/sounds/traps/Spark.mp3");
  auto mine = PutDown<TNTMine>(508, {6, 6}, "mine");
  EXPECT_TRUE(mine->ObjectInfo->IsActive);
  // TrapReady has been called, yet a mine counts as ready only once it is armed. Until then its
  // timer text exists but is hidden.
  EXPECT_FALSE(mine->TrapIsReady()) << "waiting, silent";
  EXPECT_FALSE(Playing("assets/sounds/traps/Spark.mp3"));
  ASSERT_TRUE(mine->TimerText());
  EXPECT_FALSE(mine->TimerText()->Visible());
  mine->AttackInRange(false);
  EXPECT_FALSE(mine->IsActivated());
  mine->AttackInRange(true);
  EXPECT_TRUE(mine->IsActivated());
  EXPECT_TRUE(mine->TrapIsReady());
  EXPECT_TRUE(mine->TimerText()->Visible());
  EXPECT_EQ(Shown(*mine), "3");
  EXPECT_EQ(mine->ObjectArmature()->GetAnimation().LastAnimationState()->Name(), "Activate");
  mine->AttackInRange(false);
  EXPECT_TRUE(mine->IsActivated()) << "a record without the flag changes nothing once armed";
  // 190 frames pass the three seconds. The fuse ends here as on the host, taking the text and the
  // active flag with it, but the blast is left to the message.
  Step(190);  // 3040 ms
  EXPECT_TRUE(mine->FuseEnded());
  EXPECT_FALSE(mine->ObjectInfo->IsActive);
  EXPECT_FALSE(mine->TimerText());
  EXPECT_EQ(Blasts(), 0u) << "only the host blasts";
  mine->Attack(std::nullopt, -1, true, false);  // the host's attack message arrives
  for (int frame = 0; frame < 120 && !stage.Count(VellStageDouble::REMOVED); ++frame) Step();
  EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 1u);
}

TEST_F(TrapKindsTest, TheHostsMineArmsWhenAMinionComesNearAndSendsItsState) {
  auto mine = PutDown<TNTMine>(506 + 2, {6, 6}, "mine");
  Step();
  // Drops the messages sent while the mine was put down; otherwise one of those could pass for the
  // update looked for below.
  stage.calls.clear();
  auto minion = Minion({7, 6}, "minion");
  minion->ObjectInfo->AutoFollow = false;
  for (int frame = 0; frame < 12 && !mine->IsActivated(); ++frame) Step();
  ASSERT_TRUE(mine->IsActivated());
  bool sent = false;
  // Searched by id, because the minion may send updates of the same type.
  for (const auto& call : stage.Of(VellStageDouble::SENT, Type::UPDATE_OBJECT)) sent = sent || call.id == "mine";
  EXPECT_TRUE(sent) << "its state goes out when its in-range flag turns on";
  // 3.2 seconds from the arming, enough for the countdown from 3 to end and the blast to be sent.
  Step(200);
  EXPECT_EQ(Blasts(), 1u);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
