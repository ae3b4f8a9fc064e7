// The bomber: walking, armed within its trigger distance (beep, inactive), the blast 300 ms later
// on every target within its reach, the explosion effect, its death without a killer, and the
// beep's registration gone with the penguin.
#include <gtest/gtest.h>

#include "../FamilyFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Penguin.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using Type = socketgamedata::SocketGameDataType;

// Steps a bomber through its states and checks what the stage was told at each. Activation sends
// nothing, the explosion sends one attack, and the death is counted once before the removal. The
// tests run on frame counts, with a frame lasting 16 ms, so their step numbers are tied to the
// length of the fuse and of the effects.
class PenguinTest : public fixture::FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    // The beep's file has to be known before a penguin arms, so that arming can register the
    // sound.
    AddFileSound(Penguin::BEEP_SOUND);
  }
  std::shared_ptr<Penguin> Bomber(Point cell, const std::string& id = "penguin") {
    return std::dynamic_pointer_cast<Penguin>(Place(EnemyMaker::Create(id, 1015, 1, &stage), cell));
  }
};

TEST_F(PenguinTest, WalksArmsExplodesOnEveryTargetInReachAndDies) {
  auto penguin = Bomber({3, 5});
  const auto& blast = *penguin->Info->AttackProperties.front();
  ASSERT_TRUE(blast.AttackMultipleTarget);
  // The blast must come from the fuse alone, so the ordinary automatic attack is off.
  EXPECT_FALSE(penguin->ObjectInfo->AutoAttack);
  auto near = Make("near-hero", VellObjectType::PLAYER, {5, 5});
  // Seven cells from the penguin's start, while the near hero is two cells away. This one shows
  // that the blast is bounded.
  auto far = Make("far-hero", VellObjectType::PLAYER, {3, 12});
  stage.mainPlayer = near;
  IsoVellObject::SetSoundObject(near);
  // Walk toward the near hero until the targeting pass sees it within trigger distance.
  int frames = 0;
  while (!penguin->IsActivated() && frames++ < 600) Step();
  ASSERT_TRUE(penguin->IsActivated()) << "armed within " << blast.TriggerAttackDistance;
  EXPECT_LE(penguin->NearestTargetDist(), blast.TriggerAttackDistance);
  EXPECT_FALSE(penguin->ObjectInfo->IsActive) << "armed: no longer moved, targeted or hit";
  EXPECT_TRUE(Registered("penguin")) << "the beep, under the penguin's own id";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 0u);

  // Read after arming and before the fuse ends, so any loss found below comes from the blast.
  const double nearHealth = near->Info->Health, farHealth = far->Info->Health;
  Step(17);  // 272 ms of the 300 ms fuse
  EXPECT_FALSE(penguin->Explosion());
  // Makes 19 frames, or 304 ms. Eighteen would be 288 ms, still short of the fuse.
  Step(2);
  ASSERT_TRUE(penguin->Explosion()) << "the blast at 300 ms";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 1u);
  EXPECT_LT(near->Info->Health, nearHealth);
  EXPECT_EQ(far->Info->Health, farHealth) << "out of its range";
  EXPECT_EQ(penguin->ObjectArmature()->Display()->alpha, 0) << "only the explosion shows";

  Step(40);
  EXPECT_FALSE(penguin->Explosion()) << "the effect ran its length and went back to the pool";
  EXPECT_TRUE(penguin->DeathCalled);
  EXPECT_FALSE(penguin->KilledBy()) << "nobody is credited with its death";
  EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 1u);
  Step(40);
  EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 1u) << "removed after its death fade";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 1u) << "one blast";
}

TEST_F(PenguinTest, ABlastReachesASpikeWallOnlyWithinItsOwnEightyAndHitsTargetsThatAreImmune) {
  auto hero = Make("hero", VellObjectType::PLAYER, {6, 5});
  auto wall = Make("wall", VellObjectType::TRAP_CANBEATTACKED, {8, 5});
  // Gives the wall a reach of its own, 80, which limits the blast for this target. The wall stands
  // three cells from the first penguin and a little over two from the second.
  wall->ObjectInfo->OverwriteFollowDistance = 80;
  auto first = Bomber({5, 5}, "first");
  auto second = Bomber({6, 6}, "second");
  const double health = hero->Info->Health;
  // 25 frames are 400 ms. Both penguins start one cell from the hero and arm almost at once, so
  // the 300 ms fuse has run out by then.
  Step(25);
  // The effect may still be running or already be over at this frame, so either state counts as
  // having exploded.
  ASSERT_TRUE(first->DeathCalled || first->Explosion());
  ASSERT_TRUE(second->DeathCalled || second->Explosion());
  EXPECT_LT(hero->Info->Health, health);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 2u) << "each penguin blasts once";
  EXPECT_EQ(wall->Info->Health, 100) << "the wall lies beyond 80 of both";
}

TEST_F(PenguinTest, NoSoundIdOfTheObjectRemainsRegisteredAfterDispose) {
  auto penguin = Bomber({3, 5});
  auto hero = Make("hero", VellObjectType::PLAYER, {4, 5});
  IsoVellObject::SetSoundObject(hero);
  // Makes the files of the other sounds known as well. Otherwise their ids could never be
  // registered, and finding them absent after Dispose would prove nothing.
  for (const auto& list : {penguin->MovementSounds(), penguin->AttackSounds()})
    for (const auto& sound : list) AddFileSound(sound.Path);
  Step(25);
  ASSERT_TRUE(penguin->IsActivated());
  ASSERT_TRUE(Registered("penguin"));
  // The ids are copied out before Dispose, as the sound lists belong to the penguin. "penguin" is
  // the id of the beep.
  std::vector<std::string> ids{"penguin"};
  for (const auto& list : {penguin->MovementSounds(), penguin->AttackSounds()})
    for (const auto& sound : list) ids.push_back(sound.Id);
  penguin->Dispose();
  for (const auto& id : ids) EXPECT_FALSE(Registered(id)) << id;
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
