// Attacks, hits and deaths: immunity and forcing, shared and separate cooldowns, the delayed hit,
// knock-back and flash, a single death with its effect, the arrival at the house, and thrown
// projectiles on the host and on the guest.
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IProjectile.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using fixture::Unit;
using Type = socketgamedata::SocketGameDataType;

// A projectile of the tests: it flies straight to its end point and strikes once.
class Shot : public Unit, public IProjectile {
 public:
  // The shot hits monsters only. A hero it is thrown at keeps his health, while a monster standing
  // at the end point loses 25.
  Shot(std::string id, IVellObjectStage* owner)
      : Unit(std::move(id), fixture::Stats(0, 2), owner, VellObjectType::PROJECTILE) {
    AddTileHeightToPos = false;
    ObjectInfo->AttackObjectType = {VellObjectType::MONSTER};
    auto& attack = *Info->CurrentAttackProperties;
    attack.AttackMultipleTarget = true;
    attack.AttackRange = attack.TriggerAttackDistance = 80;
    attack.Damage = 25;
  }
  // Turns a distance and an angle in radians into an end point measured from the present position,
  // so the shot must already stand at its start. From (10, 20), distance 100 at angle 0 ends at
  // (110, 20).
  void SetProjectileInfo(double d, double a) override {
    distance = d;
    angle = a;
    end = {x + std::cos(a) * d, y + std::sin(a) * d};
    GoToPoint(end);
  }
  bool ProjectileAttacked() const override { return attacked; }
  Point EndPosition() const override { return end; }
  // Notes the strike before the base class plays the animation; the flag is what
  // ProjectileAttacked reports and what the waiting loop further down polls.
  void AttackAnim(bool check = true) override {
    attacked = true;
    Unit::AttackAnim(check);
  }
  double distance = 0, angle = 0;
  Point end{0, 0};
  bool attacked = false;
};

class IsoVellObjectAttackTest : public fixture::ObjectFixture {
 protected:
  // Makes a monster that starts no attack of its own. An explicit Attack call still works, so each
  // hit in these tests comes from a line that asks for it.
  std::shared_ptr<Unit> Minion(const std::string& id, Point cell, double health = 100) {
    auto minion = Make(id, VellObjectType::MONSTER, cell, fixture::Stats(health));
    minion->ObjectInfo->CanAttack = false;
    return minion;
  }
  static IsoVellObject::TargetList List(std::initializer_list<std::shared_ptr<Unit>> units) {
    IsoVellObject::TargetList list;
    for (const auto& u : units) list.push_back(std::shared_ptr<IsoVellObject>(u));
    return list;
  }
  // Adds a further attack behind those the unit already has and leaves CurrentAttackProperties as
  // it was; the new one is reached by passing its type to Attack. Attacker is a bare pointer back
  // to the unit, so the unit must outlive the attack.
  static std::shared_ptr<info::AttackInfo> AddAttack(Unit& unit, std::int32_t type, double cooldown) {
    auto attack = std::make_shared<info::AttackInfo>();
    attack->AttackTypeId = type;
    attack->Cooldown = cooldown;
    attack->Attacker = &unit;
    unit.Info->AttackProperties.push_back(attack);
    return attack;
  }
};

TEST_F(IsoVellObjectAttackTest, AnAttackEveryTargetRefusesIsNotPerformedUnlessForced) {
  // The flags are written straight onto the two targets and the attacker. The last fields say
  // whether Attack reports success and what health each target, starting from 100, has left.
  struct Case {
    std::string name;
    bool firstImmune, secondImmune, secondActive, attackerActive, coolingDown, force;
    bool performed;
    double firstHealth, secondHealth;
  };
  // A target refuses when it is immune or out of play, and one willing target is enough. In "one
  // immune" the second falls from 100 to 90 and the attack counts as performed. In "one immune,
  // one out of play" nobody is left, so it does not. Forcing overrides the immunity, the inactive
  // attacker and the running cooldown.
  const Case cases[] = {
      {"both immune", true, true, true, true, false, false, false, 100, 100},
      {"both immune, forced", true, true, true, true, false, true, true, 90, 90},
      {"one immune", true, false, true, true, false, false, true, 100, 90},
      {"one immune, one out of play", true, false, false, true, false, false, false, 100, 100},
      {"an attacker out of play", false, false, true, false, false, false, false, 100, 100},
      {"an attacker out of play, forced", false, false, true, false, false, true, true, 90, 90},
      {"cooling down", false, false, true, true, true, false, false, 100, 100},
      {"cooling down, forced", false, false, true, true, true, true, true, 90, 90},
  };
  for (const Case& c : cases) {
    auto attacker = Minion("attacker", {5, 5});
    auto first = Minion("first", {6, 5});
    auto second = Minion("second", {5, 6});
    Step();
    // Drops what the set-up and the first step recorded, so that the counts below belong to the
    // attack alone.
    stage.calls.clear();
    // The flags are set after the step and directly before the attack, so no update runs in
    // between that could change them.
    first->ObjectInfo->IsUnderAttack = c.firstImmune;
    second->ObjectInfo->IsUnderAttack = c.secondImmune;
    second->ObjectInfo->IsActive = c.secondActive;
    attacker->ObjectInfo->IsActive = c.attackerActive;
    auto& attack = *attacker->Info->CurrentAttackProperties;
    // The comma joins both assignments under the one condition: the attack is marked as used and
    // its cooldown as 10 ms old.
    if (c.coolingDown) attack.AttackedTarget = true, attack.AttackCooldownTick = 10;
    EXPECT_EQ(attacker->Attack(List({first, second}), -1, c.force), c.performed) << c.name;
    EXPECT_EQ(first->Info->Health, c.firstHealth) << c.name;
    EXPECT_EQ(second->Info->Health, c.secondHealth) << c.name;
    // One message goes out for the whole attack, however many targets it hits.
    EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), c.performed ? 1u : 0u) << c.name;
    // A tick of -1 means no cooldown is running and 0 that one has just begun. The cooling cases
    // are left out because their tick was set to 10 by hand.
    if (!c.coolingDown) {
      EXPECT_EQ(attack.AttackCooldownTick, c.performed ? 0 : -1)
          << c.name << ": the cooldown starts only when performed";
    }
    EXPECT_EQ(attacker->ObjectInfo->IsUnderAttackMoving, c.performed) << c.name << ": the attack animation";
    // Walks a copy of the list, since removing objects while iterating over the map's own list
    // could invalidate the loop. Clearing the map lets the next case use the same ids and cells
    // again.
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
  }
}

// With SeparateAttackCooldown off, whichever attack was used last blocks the others for its own
// cooldown. The minion keeps the default, under which each attack only waits for itself.
TEST_F(IsoVellObjectAttackTest, TheHeroSharesOneCooldownWhileAMinionCoolsItsAttacksSeparately) {
  auto hero = Make("hero", VellObjectType::PLAYER, {5, 5});
  hero->ObjectInfo->SeparateAttackCooldown = false;
  hero->ObjectInfo->CanAttack = false;
  hero->Info->CurrentAttackProperties->Cooldown = 1000;
  AddAttack(*hero, 1, 400);
  stage.mainPlayer = hero;
  auto minion = Minion("minion", {9, 9});
  minion->Info->CurrentAttackProperties->Cooldown = 1000;
  AddAttack(*minion, 2, 3000);
  minion->projectileId = 702;
  // Health far above the sum of the hits keeps the target alive, so no attempt fails for want of a
  // valid target.
  auto victim = Minion("victim", {6, 5}, 10000);
  auto other = Make("other", VellObjectType::PLAYER, {9, 10}, fixture::Stats(10000));
  struct Try {
    // Times are best given as multiples of 16, the length of a step. 1008 is the first one past
    // the 1000 ms cooldown (63 steps).
    double at;  // ms since the sequence began
    std::int32_t type;
    bool performed;
  };
  // Moves the clock forward in 16 ms steps to the time of each attempt, then attacks. Time counts
  // from the start of each run, and attempts with equal times follow each other without a step
  // between them.
  const auto run = [&](Unit& attacker, const std::vector<Try>& tries, const std::shared_ptr<Unit>& target) {
    double now = 0;
    for (const Try& t : tries) {
      for (; now < t.at; now += 16) Step(1, 16);
      EXPECT_EQ(attacker.Attack(List({target}), t.type), t.performed)
          << attacker.Id << " type " << t.type << " at " << t.at;
    }
  };
  run(*hero,
      {{0, 0, true},       // the ranged shot
       {0, 1, false},      // the melee blow waits for the shot's cooldown
       {480, 1, false},    // longer than the blow's own 400 ms
       {1008, 1, true},    // the shot's 1000 ms are over
       {1008, 0, false}},  // and the blow cools everything down again
      victim);
  // At 1008 ms the first attack's 1000 ms are over, but the throw made at 0 still has to wait
  // until 3000.
  run(*minion,
      {{0, 0, true},
       {0, 2, true},  // its throw cools down on its own
       {16, 0, false},
       {1008, 0, true},
       {1008, 2, false}},
      other);
  // Only the throw at 0 was performed; the refused one at 1008 must not build a second projectile.
  EXPECT_EQ(stage.Count(VellStageDouble::CREATED), 1u) << "the host builds the one projectile thrown";
}

// The hit waits 200 ms between the attack and the damage. Each case changes the target's state
// about halfway through and then lets the wait run out.
TEST_F(IsoVellObjectAttackTest, AHitWithAWaitLandsLaterAndSparesAnObjectThatLeftPlayMeanwhile) {
  enum class During { Nothing, SecondHit, Arrival, Removal };
  struct Case {
    std::string name;
    During during;
    double health;  // after the wait
    std::size_t deaths;
  };
  // Each hit takes 30. One leaves 100 - 30 = 70, and the second hit brings that to 40. Arrival at
  // the house itself leaves the health at 0, which is why that case expects 0 health and still no
  // death.
  const Case cases[] = {
      {"lands after 200 ms", During::Nothing, 70, 0},
      {"not immune while it waits: a second hit is taken", During::SecondHit, 40, 0},
      {"at the house meanwhile: no kill, no reward", During::Arrival, 0, 0},
      {"removed meanwhile", During::Removal, 30, 0},
  };
  for (const Case& c : cases) {
    auto hero = Make("hero", VellObjectType::PLAYER, {5, 5});
    hero->ObjectInfo->CanAttack = false;
    stage.mainPlayer = hero;
    auto& shot = *hero->Info->CurrentAttackProperties;
    shot.UnderAttackWait = 200;
    shot.Damage = 30;
    // Without a cooldown, nothing but the wait decides when the damage lands.
    shot.Cooldown = 0;
    auto target = Minion("target", {7, 5}, 100);
    Step();
    stage.calls.clear();
    ASSERT_TRUE(hero->Attack(List({target})));
    EXPECT_EQ(target->Info->Health, 100) << c.name << ": not yet";
    // Six steps are 96 ms, still inside the 200 ms wait.
    Step(6, 16);
    if (c.during == During::SecondHit) {
      // The hit is accepted because the first one, still waiting, has not made the target immune
      // yet.
      EXPECT_TRUE(target->UnderAttack(hero->Info->CurrentAttackProperties, false, 100)) << c.name;
    } else if (c.during == During::Arrival) {
      target->FinishDestination();
    } else if (c.during == During::Removal) {
      stage.RemoveObject(target);
    }
    // Ten more steps bring the total to 256 ms, past the wait.
    Step(10, 16);
    // A removed target has been disposed, so its stats are not read; for that case only the counts
    // are checked.
    if (c.during != During::Removal) {
      EXPECT_EQ(target->Info->Health, c.health) << c.name;
    }
    EXPECT_EQ(stage.Count(VellStageDouble::DEATH), c.deaths) << c.name;
    EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::DEATH_OBJECT), 0u) << c.name;
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
  }
}

// A hit that leaves health flashes, may push and gives a short immunity. One that uses it up leads
// to a single death instead, without a push.
TEST_F(IsoVellObjectAttackTest, AHitPushesFlashesAndGivesAShortImmunityOrKillsOnce) {
  struct Case {
    std::string name;
    double health, damage, force;
    bool canMoveOnAttack, invincible, hero;
    double healthAfter;
    bool dies, pushed;
  };
  // Health stops at 0: 20 - 30 gives 0 and not -10. Invincibility only cancels the damage, so that
  // case keeps its 100 health but still gets the push, the flash and the immunity.
  const Case cases[] = {
      {"a push of 100 px", 100, 10, 100, true, false, false, 90, false, true},
      {"no force: it stays, but flashes", 100, 10, 0, true, false, false, 90, false, false},
      {"cannot be pushed", 100, 10, 100, false, false, false, 90, false, false},
      {"invincible: no damage, still pushed", 100, 10, 100, true, true, false, 100, false, true},
      {"exactly to 0 kills", 30, 30, 100, true, false, false, 0, true, false},
      {"below 0 stays at 0", 20, 30, 100, true, false, false, 0, true, false},
      {"a hero reports his health and dies for every device", 10, 30, 0, true, false, true, 0, true, false},
  };
  for (const Case& c : cases) {
    // Cells on the same screen row have equal sums, here 6 + 9 = 8 + 7. The difference of the
    // coordinates grows to the right, from -3 for the attacker to 1 for the target, so the push
    // changes x alone.
    auto attacker = Minion("attacker", {6, 9});  // level with the target: pushed straight right
    auto& attack = *attacker->Info->CurrentAttackProperties;
    attack.Damage = c.damage;
    attack.Force = c.force;
    auto target = Make("target", c.hero ? VellObjectType::PLAYER : VellObjectType::MONSTER, {8, 7},
                       fixture::Stats(c.health), "Walker", true);
    target->ObjectInfo->CanAttack = false;
    target->ObjectInfo->CanMoveOnAttack = c.canMoveOnAttack;
    target->ObjectInfo->IsInvincible = c.invincible;
    // Keeps the hero on the stage after his fade, where a minion would be removed.
    if (c.hero) target->ObjectInfo->RemoveOnDeath = false;
    Step();
    stage.calls.clear();
    // The position is taken after the step and just before the attack, because the end of the push
    // is measured from here.
    const Point before{target->x, target->y};
    ASSERT_TRUE(attacker->Attack(List({target}))) << c.name;
    EXPECT_EQ(target->Info->Health, c.healthAfter) << c.name;
    // Only a hero's health change is reported to the stage; a minion's is not.
    EXPECT_EQ(stage.Count(VellStageDouble::HEALTH), c.hero ? 1u : 0u) << c.name;
    if (c.hero) {
      EXPECT_EQ(stage.Of(VellStageDouble::HEALTH).front().health, 0) << c.name << ": never below 0";
    }
    if (c.dies) {
      target->Death(attacker->Info->CurrentAttackProperties);  // a second death does nothing
      EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 1u) << c.name;
      const auto sent = stage.Of(VellStageDouble::SENT, Type::DEATH_OBJECT);
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(sent.front().onlyHost, !c.hero) << c.name << ": a hero's death is sent by any device";
      EXPECT_EQ(target->KilledBy(), attacker) << c.name;
      EXPECT_FALSE(target->ObjectInfo->IsActive) << c.name;
      EXPECT_EQ(target->HealthBar(), nullptr) << c.name << ": the bar goes with the death";
      EXPECT_TRUE(target->DeathEffect()) << c.name;
      // 34 steps are 544 ms, just past the fade but short of the effect's 583 ms.
      Step(34, 16);  // the 0.5 s fade
      if (c.hero) {
        // Four more steps make 608 ms, so the effect has run to its end.
        Step(4, 16);  // the effect's 14 frames (583 ms)
        EXPECT_FALSE(target->DeathEffect()) << c.name << ": back to the pool after its animation";
        ASSERT_TRUE(target->ObjectInfo) << c.name << ": a hero stays";
        EXPECT_TRUE(target->ObjectInfo->IsDeath) << c.name;
        EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 0u) << c.name;
      } else {
        // The removal at the end of the fade disposes the minion before its effect has finished,
        // so the effect must be given back then and not at the end of its animation.
        EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 1u) << c.name << ": removed after the fade";
        EXPECT_FALSE(target->DeathEffect()) << c.name << ": given back with the object";
      }
    } else {
      EXPECT_EQ(target->flashes, 1) << c.name;
      EXPECT_TRUE(target->ObjectInfo->IsUnderAttack) << c.name;
      EXPECT_TRUE(target->HitEffect()) << c.name;
      // The push goes Force pixels along the line from the attacker to the target.
      const Point end = c.pushed ? Point{before.x + 100, before.y} : before;
      // The end point is set even when nothing is pushed; it is then the place where the target
      // already stands.
      EXPECT_EQ(*target->ObjectInfo->UnderAttackGoingPosition, end)
          << c.name << ": the end point that travels with the attack";
      EXPECT_FALSE(target->UnderAttack(attacker->Info->CurrentAttackProperties)) << c.name << ": immune";
      Step(7, 16);  // 112 ms: the default immunity of 100 ms is over, the push (0.3 s) is not
      EXPECT_FALSE(target->ObjectInfo->IsUnderAttack) << c.name;
      // 25 more steps make 512 ms in all, past both the push at 300 ms and the clearing of the end
      // point at 500 ms.
      Step(25, 16);
      EXPECT_NEAR(target->x, c.pushed ? before.x + 100 : before.x, 1) << c.name;
      EXPECT_FALSE(target->ObjectInfo->UnderAttackGoingPosition) << c.name << ": cleared after 0.5 s";
      EXPECT_FALSE(target->ObjectInfo->IsUnderAttackMoving) << c.name;
      EXPECT_EQ(target->ObjectSprite()->blendMode, platform::display::BlendMode::Normal) << c.name << ": flash over";
    }
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
  }
}

// Both ways out take the minion out of play at once, but only a kill shows an effect, is reported
// as a death and is sent. The two also fade for different times, which the two waits below tell
// apart.
TEST_F(IsoVellObjectAttackTest, AMinionAtTheHouseFadesForASecondWithoutAKillAKilledOneForHalfASecond) {
  auto arrived = Minion("arrived", {5, 5});
  auto killed = Minion("killed", {8, 8}, 10);
  auto killer = Minion("killer", {8, 9});
  killer->Info->CurrentAttackProperties->Damage = 10;
  Step();
  stage.calls.clear();
  arrived->FinishDestination();
  killer->Attack(List({killed}));
  EXPECT_FALSE(arrived->ObjectInfo->IsActive);
  EXPECT_FALSE(arrived->DeathEffect());
  EXPECT_TRUE(killed->DeathEffect());
  Step(34, 16);  // 544 ms
  EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 1u) << "the killed one";
  // ObjectInfo is dropped on disposal, so its presence shows that the arrived minion is still on
  // the stage, half faded.
  EXPECT_TRUE(arrived->ObjectInfo);
  EXPECT_GT(arrived->alpha, 0);
  // 34 + 30 = 64 steps, which is past the second that the arrival fade takes.
  Step(30, 16);  // 1024 ms
  EXPECT_EQ(stage.Count(VellStageDouble::REMOVED), 2u);
  EXPECT_EQ(stage.Of(VellStageDouble::DEATH).size(), 1u);
  EXPECT_EQ(stage.Of(VellStageDouble::DEATH).front().id, "killed");
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::DEATH_OBJECT), 1u);
}

// Host and guest both perform the attack, with its cooldown and animation, but only the host
// builds a projectile. If both did, the guest would have its own besides the one the host sends.
TEST_F(IsoVellObjectAttackTest, OnlyTheHostThrowsAndTheProjectileStrikesAroundItsEndPoint) {
  // Replaces the stage's way of building objects, so that a throw yields a Shot whose distance,
  // angle and end can be read.
  stage.factory = [this](const std::string& id, std::int32_t, std::int32_t) -> IVellObjectStage::ObjectPtr {
    auto shot = std::make_shared<Shot>(id, &stage);
    shot->SetSkin(stage.map.get(), factory->BuildLightArmature("Plain"));
    return shot;
  };
  for (const bool host : {true, false}) {
    stage.host = host;
    auto chimp = Minion("chimp", {4, 4});
    chimp->Info->Level = 3;
    chimp->projectileId = 702;
    // Here the unit's first attack is itself turned into the throwing type, so the cooldown
    // checked below is that of CurrentAttackProperties.
    chimp->Info->CurrentAttackProperties->AttackTypeId = 2;
    chimp->Info->CurrentAttackProperties->Cooldown = 3000;
    chimp->SetOwner(nullptr);
    auto hero = Make("hero", VellObjectType::PLAYER, {4, 8}, fixture::Stats(100));
    // It shares the hero's cell, so both are within the shot's reach of 80 and only their kind
    // decides who is hurt.
    auto bystander = Minion("bystander", {4, 8}, 100);  // at the end point: the blast hits minions
    Step();
    stage.calls.clear();
    ASSERT_TRUE(chimp->Attack(List({hero}), 2)) << "performed on both devices";
    EXPECT_EQ(chimp->Info->CurrentAttackProperties->AttackCooldownTick, 0);
    EXPECT_TRUE(chimp->ObjectInfo->IsUnderAttackMoving) << "the animation plays";
    if (!host) {
      EXPECT_EQ(stage.Count(VellStageDouble::CREATED), 0u) << "the guest waits for the host's projectile";
      EXPECT_FALSE(chimp->LastProjectile());
    } else {
      const auto created = stage.Of(VellStageDouble::CREATED);
      ASSERT_EQ(created.size(), 1u);
      EXPECT_EQ(created.front().type, 702);
      // The host makes up the id of the new object, eight characters long.
      EXPECT_EQ(created.front().id.size(), 8u);
      const auto shot = std::dynamic_pointer_cast<Shot>(chimp->LastProjectile());
      ASSERT_TRUE(shot);
      EXPECT_EQ(stage.Of(VellStageDouble::SENT, Type::UPDATE_OBJECT).front().id, shot->Id) << "its creation is sent";
      // The arguments are the vertical and then the horizontal distance from the throwing point to
      // the target. The throwing point lies a quarter of the height above PositionY, and 16 px are
      // added to the target's y.
      EXPECT_DOUBLE_EQ(shot->angle,
                       std::atan2(hero->y + 16 - (chimp->PositionY - chimp->Height() / 4), hero->x - chimp->PositionX))
          << "toward the target's feet from a quarter of the thrower's height";
      // The limit of 200 steps lets a shot that never strikes fail the check below instead of
      // looping for ever.
      for (int frame = 0; frame < 200 && !shot->attacked; ++frame) Step();
      EXPECT_TRUE(shot->attacked);
      EXPECT_DOUBLE_EQ(shot->x, shot->end.x) << "struck on its end point";
      // 100 - 25 = 75, although the shot was aimed at the hero and not at this minion.
      EXPECT_EQ(bystander->Info->Health, 75) << "everything of its kinds within reach of the end point";
      EXPECT_EQ(hero->Info->Health, 100) << "not of its kinds";
    }
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
    stage.calls.clear();
  }
}

// A hero's skin: facing walks and facing attacks under their own names, so none is a facing
// name + "Attack".
class Brother : public Unit {
 public:
  using Unit::currentAnimationState;
  using Unit::Unit;
};

// The skin has walks and ranged attacks for each facing but no animation under the name this
// attack asks for. The attack must then leave the current animation alone and end by its time,
// since no animation can report the end.
TEST_F(IsoVellObjectAttackTest, AnAttackAnimationTheSkinLacksChangesNothingAndTheAttackStillEnds) {
  // A skeleton with one bone and one slot is enough, because only the names and lengths of the
  // animations matter here.
  auto data = platform::skeleton::SkeletonData::Parse(
      R"({ "format": "hw-skeleton", "version": 1, "armatures": [ { "name": "Brother", "bones": [ { "name": "body" } ],
        "slots": [ { "name": "body", "bone": "body", "displays": [ { "type": "image", "name": "body" } ] } ],
        "animations": [ )" +
      fixture::Facings("", 12, 0) + "," + fixture::Facings("AttackRange", 6, 1) + " ] } ] }");
  ASSERT_TRUE(data) << data.Error().message;
  factory->AddSkeletonData(data.Value(), "brother");
  // The object is built by hand because Make returns a Unit, and the test needs the animation
  // state that Brother exposes. It therefore has to be given its collision layer, view, place and
  // skin here.
  auto hero = std::make_shared<Brother>("hero", fixture::Stats(), &stage, VellObjectType::PLAYER);
  hero->CollisionLayerInfo = Collision();
  hero->ObjectInfo->CanAttack = false;
  view->AddObject(hero);
  hero->MoveToTileNow(*stage.map, {5, 5});
  hero->SetSkin(stage.map.get(), factory->BuildLightArmature("Brother", "brother"));
  stage.mainPlayer = hero;
  ASSERT_TRUE(hero->ObjectInfo->GotStandardAttackDirection);
  // 250 ms is six frames at 24 per second.
  EXPECT_DOUBLE_EQ(hero->attackTime, 250) << "the length of its facing attack";
  auto target = Minion("target", {6, 5});
  // From (5, 5) to (5, 9) only the second coordinate grows, which leads down and to the left on
  // the screen, hence the facing "FrontLeft".
  hero->MoveToTile(*stage.map, {5, 9});
  Step(2);
  auto& animation = hero->ObjectArmature()->GetAnimation();
  ASSERT_EQ(animation.LastAnimationName(), "FrontLeft");
  // Kept to compare by identity: after the attack it must be this very state, not another one of
  // the same name.
  const auto walk = hero->currentAnimationState;
  ASSERT_TRUE(walk);

  ASSERT_TRUE(hero->Attack(List({target})));
  EXPECT_EQ(target->Info->Health, 90) << "the hit lands all the same";
  EXPECT_EQ(animation.LastAnimationName(), "FrontLeft") << "nothing else plays";
  EXPECT_EQ(hero->currentAnimationState, walk) << "the object keeps the state it had";
  // 16 steps are 256 ms, just past the attack time of 250.
  Step(16, 16);
  EXPECT_FALSE(hero->ObjectInfo->IsUnderAttackMoving) << "the attack ends after its time";
  // Growing the first coordinate instead turns the walk to another facing, so a new animation has
  // to start.
  hero->MoveToTile(*stage.map, {9, 5});
  Step(3);
  EXPECT_NE(hero->currentAnimationState, walk) << "the next walk starts a state of its own";
  // The stored state and the armature's last animation have to agree again, which shows that the
  // missing attack animation left no stale state behind.
  EXPECT_EQ(hero->currentAnimationState->Name(), animation.LastAnimationName());
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
