// Projectiles: flight times, the cannon ball's end blast, the missiles' contact hits, one strike
// only, a flight of no time, the other device's copy and a copy inherited by a new host.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../GameWorldFixture.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectMessages.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/CannonProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/ChimpProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/DragonProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/SnowmanProjectile.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using isovellobject::IsoVellObject;
using isovellobject::VellObjectType;
using isovellobject::fixture::Node;
using isovellobject::fixture::Unit;
using Type = socketgamedata::SocketGameDataType;

// Builds projectiles of the four kinds directly or through the stage double, flies them over a
// small map in fixed frames and reads the damage from the health of the units placed there. A test
// places its targets first, launches or throws the projectile, then steps the world past or just
// short of the flight time. The host flag on the stage decides whether a projectile strikes by
// itself or waits for the attack to arrive from the other device.
class ProjectileTest : public fixture::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    stage.factory = [this](const std::string& id, std::int32_t type, std::int32_t level) {
      return Projectile(id, type, level);
    };
  }
  // Gives null for a type outside 701 to 704. The tests use the result without a check, so a new
  // kind needs its case here first.
  std::shared_ptr<ProjectileBase> Projectile(const std::string& id, std::int32_t type, std::int32_t level = 1) {
    switch (type) {
      case 701: return std::make_shared<CannonProjectile>(id, type, level, &stage);
      case 702: return std::make_shared<ChimpProjectile>(id, type, level, &stage);
      case 703: return std::make_shared<SnowmanProjectile>(id, type, level, &stage);
      case 704: return std::make_shared<DragonProjectile>(id, type, level, &stage);
      default: return nullptr;
    }
  }
  std::shared_ptr<Unit> Target(const std::string& id, std::int32_t type, Point cell) {
    auto unit = Make(id, type, cell);
    // A target that cannot attack leaves the projectile as the source of the health changes the
    // tests measure.
    unit->ObjectInfo->CanAttack = false;
    return unit;
  }
  // A projectile launched from `from` toward `to` (map points), on the map.
  std::shared_ptr<ProjectileBase> Launch(std::int32_t type, Point from, Point to, const std::string& id = "p") {
    auto p = Projectile(id, type);
    // The start point is set before the flight, because the end point is reckoned from it: the
    // distance is the straight line between the two points and the angle its direction. From (0,
    // 0) to (3, 4) the flight is 5 long.
    p->x = from.x;
    p->y = from.y;
    p->SetProjectileInfo(std::hypot(to.x - from.x, to.y - from.y), std::atan2(to.y - from.y, to.x - from.x));
    stage.AddObject(p);
    return p;
  }
  // The point 16 below a unit's own position, which is where a thrown cannon ball is expected to
  // land.
  static Point Feet(const IsoVellObject& unit) { return {unit.x, unit.y + 16}; }
};

TEST_F(ProjectileTest, FlightTimesAreTheDistanceTimesTheSpeedCutToWholeMilliseconds) {
  struct Case {
    std::int32_t type;
    double distance;
    std::int32_t ms;
  };
  // The cannon ball takes 1.5 ms for each unit of distance and the other three kinds take 2 ms.
  // The short flight shows the cut: 33.3 * 1.5 is 49.95, which gives 49 and not 50. A distance
  // that is no number counts as no flight.
  const Case cases[] = {{701, 100, 150}, {702, 100, 200}, {703, 100, 200},       {704, 100, 200},
                        {701, 33.3, 49}, {701, 0, 0},     {702, std::nan(""), 0}};
  for (const auto& c : cases) {
    const auto p = Projectile("p", c.type);
    p->x = 300, p->y = 200;
    // An angle of a quarter turn points straight along y, so x must stay at 300 while y grows by
    // the whole distance. The bone is then expected at three quarters of a turn, half a turn on
    // from the flight angle.
    p->SetProjectileInfo(c.distance, std::numbers::pi / 2);
    EXPECT_EQ(p->FlightTime(), c.ms) << c.type << " over " << c.distance;
    const double flown = std::isfinite(c.distance) ? c.distance : 0;
    EXPECT_NEAR(p->EndPosition().x, 300, 1e-9);
    EXPECT_NEAR(p->EndPosition().y, c.ms > 0 ? 200 + flown : 200, 1e-9);
    EXPECT_NEAR(p->ObjectArmature()->GetBone("Projectile")->offset.rotation, 1.5 * std::numbers::pi, 1e-12);
    p->Dispose();
  }
}

TEST_F(ProjectileTest, ACannonBallBlastsEveryMinionWithinItsSplashAtTheEndOfItsFlightOnly) {
  auto cannon = Make("cannon", VellObjectType::TRAP, {2, 8});
  cannon->projectileId = 701;
  auto throwAttack = cannon->Info->CurrentAttackProperties;
  throwAttack->AttackTypeId = 2;
  const auto target = Target("target", VellObjectType::MONSTER, {11, 8});
  // One cell from the landing point and so inside the splash, while nearStart stands beside the
  // cannon, where only a hit made early in the flight could reach it.
  const auto nearEnd = Target("nearEnd", VellObjectType::MONSTER, {11, 9});
  const auto nearStart = Target("nearStart", VellObjectType::MONSTER, {3, 8});
  // The target is still immune from an earlier hit: the end blast is forced.
  target->ObjectInfo->IsUnderAttack = true;
  ASSERT_TRUE(cannon->Attack(IsoVellObject::TargetList{std::shared_ptr<IsoVellObject>(target)}, 2));
  const auto ball = std::dynamic_pointer_cast<CannonProjectile>(cannon->LastProjectile());
  ASSERT_TRUE(ball);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::UPDATE_OBJECT), 1u) << "the throw goes to the other device";
  // The damage is read from the ball, since it is the ball's own attack that takes the health and
  // not the cannon's.
  const double damage = ball->Info->CurrentAttackProperties->Damage;
  ASSERT_GT(damage, 0);
  EXPECT_EQ(ball->Info->CurrentAttackProperties->AttackRange, 250);
  EXPECT_NEAR(ball->EndPosition().x, Feet(*target).x, 1e-6);
  EXPECT_NEAR(ball->EndPosition().y, Feet(*target).y, 1e-6);

  // The division takes a frame as 16 ms and rounds down, and one frame less keeps the ball in the
  // air. A flight of 150 ms would give 9 - 1 = 8 frames, or 128 ms; the three frames stepped
  // afterwards would bring it to 176 ms, past the end.
  Step(ball->FlightTime() / 16 - 1);
  EXPECT_EQ(nearStart->Info->Health, 100) << "nothing is hit during the flight";
  EXPECT_EQ(target->Info->Health, 100);
  Step(3);
  EXPECT_TRUE(ball->ProjectileAttacked());
  EXPECT_EQ(target->Info->Health, 100 - damage);
  EXPECT_EQ(nearEnd->Info->Health, 100 - damage);
  EXPECT_EQ(nearStart->Info->Health, 100);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 2u) << "the throw and the blast";
  Step(20);
  EXPECT_FALSE(stage.GetObjectById(ball->Id)) << "gone once its blast has played";
}

TEST_F(ProjectileTest, AMissileHitsAHeroAndAnAttackableTrapOnContactAndStrikesOnce) {
  // All three stand in one cell, so a single contact decides between them by their type alone.
  const auto hero = Target("hero", VellObjectType::PLAYER, {6, 8});
  const auto wall = Target("wall", VellObjectType::TRAP_CANBEATTACKED, {6, 8});
  const auto decoy = Target("decoy", VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW, {6, 8});
  const auto missile = Launch(702, Node(2, 8), Node(12, 8));
  const double damage = missile->Info->CurrentAttackProperties->Damage;
  // Stepping frame by frame stops the missile where it struck, which the position check below
  // relies on. The limit of 100 frames ends the loop if it never strikes, and the assertion then
  // reports it.
  for (int i = 0; i < 100 && !missile->ProjectileAttacked(); ++i) Step(1);
  ASSERT_TRUE(missile->ProjectileAttacked());
  EXPECT_LT(missile->x, Node(8, 8).x) << "it struck on the way";
  EXPECT_EQ(hero->Info->Health, 100 - damage);
  EXPECT_EQ(wall->Info->Health, 100 - damage);
  EXPECT_EQ(decoy->Info->Health, 100) << "the decoy is no target";
  EXPECT_TRUE(missile->Explosion()) << "the blast effect plays";
  EXPECT_FALSE(missile->ObjectInfo->IsActive);
  // No second strike, not even a forced one.
  hero->ObjectInfo->IsUnderAttack = false;
  // The hero's immunity has just been cleared and the call is forced, so the projectile's own
  // record of having struck is all that can refuse it.
  EXPECT_FALSE(missile->Attack(std::nullopt, -1, true));
  Step(40);
  EXPECT_EQ(hero->Info->Health, 100 - damage);
  EXPECT_FALSE(stage.GetObjectById("p"));
}

TEST_F(ProjectileTest, AMissileFliesThroughADecoyAndAnImmuneHero) {
  const auto decoy = Target("decoy", VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW, {6, 8});
  const auto hero = Target("hero", VellObjectType::PLAYER, {8, 8});
  // Unlike the cannon ball's end blast, a missile's contact hit respects the immunity left by an
  // earlier hit.
  hero->ObjectInfo->IsUnderAttack = true;
  const auto missile = Launch(702, Node(2, 8), Node(12, 8));
  // Two frames beyond the whole flight, so the missile has passed both units and reached its end.
  // Having hit nobody it has not used up its strike and stays active.
  Step(missile->FlightTime() / 16 + 2);
  EXPECT_FALSE(missile->ProjectileAttacked());
  EXPECT_EQ(decoy->Info->Health, 100);
  EXPECT_EQ(hero->Info->Health, 100);
  EXPECT_EQ(missile->ObjectInfo->IsActive, true);
}

TEST_F(ProjectileTest, AFlightOfNoTimeStrikesAtOnceWhereItStarts) {
  const auto hero = Target("hero", VellObjectType::PLAYER, {6, 8});
  // Start and end are the same point, so the distance and the angle are both 0 and the missile
  // already lies on the hero.
  const auto missile = Launch(702, {hero->x, hero->y}, {hero->x, hero->y});
  EXPECT_EQ(missile->FlightTime(), 0);
  missile->TakeOverAsHost();
  Step(1);
  EXPECT_TRUE(missile->ProjectileAttacked());
  // The position must stay a plain number at the start point, although there is no flight time to
  // divide the way by.
  EXPECT_NEAR(missile->x, hero->x, 1e-9);
  EXPECT_LT(hero->Info->Health, 100);
}

TEST_F(ProjectileTest, TheOtherDevicesCopyStandsAtItsEndUntilTheHostsAttackArrives) {
  // Set before the launch, so the projectile is a guest's copy from the beginning.
  stage.host = false;
  const auto hero = Target("hero", VellObjectType::PLAYER, {6, 8});
  const auto copy = Launch(702, Node(2, 8), Node(12, 8));
  Step(copy->FlightTime() / 16 + 10);
  EXPECT_FALSE(copy->ProjectileAttacked()) << "the copy does not hit by itself";
  EXPECT_EQ(hero->Info->Health, 100);
  // The movement for each frame is back at 0, so the copy does not drift on past its end in the
  // ten extra frames.
  EXPECT_EQ(copy->addTo.x, 0);
  EXPECT_TRUE(stage.GetObjectById("p")) << "it stands at its end point";

  socketgamedata::SocketGameDataInfo attack;
  // The message finds the projectile by its id, the default one given by Launch, and names the
  // units hit. It carries no damage here, yet the hero must lose health.
  attack.Id = "p";
  attack.x = static_cast<std::int32_t>(hero->x);
  attack.y = static_cast<std::int32_t>(hero->y);
  auto hit = std::make_shared<socketgamedata::SocketGameDataHitInfo>();
  hit->TargetId = "hero";
  attack.TargetsHitInfo.push_back(hit);
  ASSERT_TRUE(isovellobject::VellObjectMessages::ApplyAttack(stage, attack));
  EXPECT_TRUE(copy->ProjectileAttacked());
  EXPECT_LT(hero->Info->Health, 100);
  // No message of any type may go out: a guest that answered an attack it received would send it
  // back to the host.
  EXPECT_EQ(stage.Count(VellStageDouble::SENT), 0u);
  Step(40);
  EXPECT_FALSE(stage.GetObjectById("p"));
}

TEST_F(ProjectileTest, ANewHostGivesItsCopiesTheEndActionTheyLacked) {
  stage.host = false;
  const auto target = Target("target", VellObjectType::MONSTER, {11, 8});
  const auto landed = Launch(701, Node(2, 8), Feet(*target), "landed");
  const auto flying = Launch(701, Node(2, 9), Feet(*target), "flying");
  Step(landed->FlightTime() / 16 + 2);
  // A second copy, thrown later, is still in the air when the host role passes.
  const auto late = Launch(701, Node(2, 8), Feet(*target), "late");
  // Leaves the late copy two frames into its flight, while the first one has been standing at its
  // end since before the launch.
  Step(2);
  stage.host = true;
  // The host flag alone gives a copy nothing to do; each has to be taken over. The third copy is
  // left out on purpose to show this. No frame is stepped before the next check, so the landed one
  // must strike within the call itself.
  for (const auto& p : {landed, late}) p->TakeOverAsHost();
  EXPECT_TRUE(landed->ProjectileAttacked()) << "one already standing strikes at once";
  EXPECT_FALSE(late->ProjectileAttacked());
  // Counts the full flight again although two frames are already flown, so the late copy is
  // certainly at its end.
  Step(late->FlightTime() / 16 + 2);
  EXPECT_TRUE(late->ProjectileAttacked()) << "one still flying strikes at its end";
  EXPECT_FALSE(flying->ProjectileAttacked()) << "a copy never taken over still waits";
  Step(40);
  EXPECT_FALSE(stage.GetObjectById("landed"));
  EXPECT_FALSE(stage.GetObjectById("late"));
  EXPECT_TRUE(stage.GetObjectById("flying"));
}

TEST_F(ProjectileTest, AProjectileBuiltWithoutAMapOrWhileTheMapChangesHasNoSkin) {
  stage.mapChanging = true;
  const auto during = Projectile("a", 702);
  EXPECT_FALSE(during->ObjectArmature());
  EXPECT_EQ(during->AttackSounds().size(), 1u) << "its sound list is still there for the bundle";
  EXPECT_EQ(during->AttackSounds().front().Path, ProjectileBase::ATTACK_SOUND);
  // Cleared again so that the missing stage is the only reason left for the next projectile to
  // have no skin.
  stage.mapChanging = false;
  const auto alone = std::make_shared<CannonProjectile>("b", 701, 3, nullptr);
  EXPECT_FALSE(alone->ObjectArmature());
  EXPECT_EQ(alone->Info->Level, 3);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::projectiles
