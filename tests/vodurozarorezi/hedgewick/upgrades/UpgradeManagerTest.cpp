/*
 * Checks how level rows from a configuration are laid over the built-in values of heroes, traps
 * and monsters. The fixture parses a small table, makes it current and hands the scripted
 * conditions to UpgradeManager, whose static lookups then return finished records. Heroes take a
 * row's zero as it is, while for traps and monsters a zero or unusable entry leaves the built-in
 * value. The tutorial and the year then change monster figures further. Tables and conditions are
 * shared static state, so they must be set up before a lookup, and the last test needs both to be
 * gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UpgradeFixture.h"
#include "vodurozarorezi/hedgewick/info/AttackType.h"

namespace vodurozarorezi::hedgewick::upgrades {
namespace {

using info::AttackType;

class UpgradeManagerTest : public UpgradeFixture {
 protected:
  void SetUp() override {
    // Several rows are odd on purpose: hero level 3 has health 0, trap 500 level 1 is all zeros,
    // monster 1000 has a projectile cooldown but no projectile attack, and monster 1007 has text
    // for its health and a negative speed.
    Build(R"(
      <playerLevel>
        <level id="1" health="100" attack="10" range="350" speed="4" attackCooldown="1000" energy="50"/>
        <level id="2" health="120" attack="20" range="360" speed="3.5" attackCooldown="800" energy="60"/>
        <level id="3" health="0" attack="25" range="370" speed="3" attackCooldown="700" energy="70"/>
      </playerLevel>
      <traps>
        <level trapId="501" id="1" range="100"/>
        <level trapId="502" id="1" range="200"/>
        <level trapId="506" id="1" range="200"/>
        <level trapId="500" id="1" health="0" attack="0" cooldown="0"/>
        <level trapId="500" id="2" health="70" attack="12" cooldown="3000"/>
      </traps>
      <monsters>
        <monster id="1000"><level id="1" projectileCooldown="500"/></monster>
        <monster id="1002"><level id="1" xp="5"/></monster>
        <monster id="1005"><level id="1" health="40" attack="12" speed="9" xp="20" energyReward="7" cooldown="1200"
                                  projectileCooldown="2500" range="120"/></monster>
        <monster id="1007"><level id="1" health="nope" speed="-1"/></monster>
      </monsters>)");
  }

  std::shared_ptr<attributes::PlayerAttributes> Hero(std::uint32_t level) {
    auto a = std::make_shared<attributes::PlayerAttributes>();
    a->Level = level;
    return a;
  }
};

TEST_F(UpgradeManagerTest, HeroTakesItsRowUnconditionally) {
  const auto attributes = Hero(2);
  const auto hero = UpgradeManager::GetPlayerInfoForAttributes(attributes);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Attributes, attributes);
  EXPECT_EQ(hero->Level, 1) << "the record's own level stays 1";
  EXPECT_EQ(hero->Health, 120);
  EXPECT_EQ(hero->Energy, 60);
  EXPECT_EQ(hero->Speed, 3.5);
  // The first attack takes the row's damage 20, cooldown 800 and range 360, the range serving as
  // both reach and trigger distance. Its follow distance stays 350, not the row's 360.
  const auto& a = *hero->AttackProperties[0];
  const auto& b = *hero->AttackProperties[1];
  EXPECT_EQ(std::vector<double>(
                {a.Damage, a.AttackRange, a.TriggerAttackDistance, a.Cooldown, a.FollowDistance, a.UnderAttackWait}),
            std::vector<double>({20, 360, 360, 800, 350, 200}));
  // The second attack shares the cooldown of 800, but its three distances are 215 whatever the
  // row's range of 360 says, and its damage is 30 where the row's attack is 20.
  EXPECT_EQ(
      std::vector<double>({b.Damage, b.Cooldown, b.AttackRange, b.TriggerAttackDistance, b.FollowDistance, b.Force}),
      std::vector<double>({30, 800, 215, 215, 215, 100}));
  EXPECT_EQ(UpgradeManager::GetPlayerInfoForAttributes(Hero(3))->Health, 0) << "a hero row's 0 is applied";
}

TEST_F(UpgradeManagerTest, HeroLevelsAreClampedAndTheTutorialUsesLevelTwo) {
  struct Case {
    std::uint32_t level;
    bool tutorial;
    double health;
  };
  // The table ends at level 3, so 99 gives that row's health 0 and level 0 gives level 1's 100.
  // 4000000000 does not fit a signed 32-bit integer: turned negative, it would clamp to level 1
  // and give 100 instead of 0. In the tutorial both 5 and 1 give level 2's 120.
  for (const Case& c : {Case{0, false, 100}, Case{1, false, 100}, Case{3, false, 0}, Case{99, false, 0},
                        Case{4000000000u, false, 0}, Case{5, true, 120}, Case{1, true, 120}}) {
    conditions->tutorial = c.tutorial;
    EXPECT_EQ(UpgradeManager::GetPlayerInfoForAttributes(Hero(c.level))->Health, c.health)
        << c.level << (c.tutorial ? " in the tutorial" : "");
  }
  conditions->tutorial = false;
  EXPECT_EQ(UpgradeManager::GetPlayerInfoForAttributes(nullptr)->Health, 100) << "no attributes: level 1";
}

// Where a row's range goes depends on the trap. For 501 it changes the reach and leaves the
// trigger distance at 60, for 502 it sets both, and for 506 the 200 becomes the follow distance
// while reach and trigger are 150.
TEST_F(UpgradeManagerTest, TrapRangeRule) {
  const auto spike = UpgradeManager::GetTrapInfoAtLvl(501, 1);
  EXPECT_EQ(spike->CurrentAttackProperties->AttackRange, 100);
  EXPECT_EQ(spike->CurrentAttackProperties->TriggerAttackDistance, 60) << "reach and trigger differed";
  const auto darts = UpgradeManager::GetTrapInfoAtLvl(502, 1);
  EXPECT_EQ(darts->CurrentAttackProperties->AttackRange, 200);
  EXPECT_EQ(darts->CurrentAttackProperties->TriggerAttackDistance, 200);
  const auto dog = UpgradeManager::GetTrapInfoAtLvl(506, 1);
  EXPECT_EQ(dog->CurrentAttackProperties->FollowDistance, 200);
  EXPECT_EQ(dog->CurrentAttackProperties->AttackRange, 150);
  EXPECT_EQ(dog->CurrentAttackProperties->TriggerAttackDistance, 150);
}

TEST_F(UpgradeManagerTest, TrapRowsOverrideOnlyAboveZeroAndLevelsAreClamped) {
  const auto one = UpgradeManager::GetTrapInfoAtLvl(500, 1);
  EXPECT_EQ(one->Level, 1);
  EXPECT_EQ(one->Health, 50) << "a row's 0 keeps the built-in health";
  EXPECT_EQ(one->CurrentAttackProperties->Damage, 10);
  EXPECT_EQ(one->CurrentAttackProperties->Cooldown, 4000);
  const auto two = UpgradeManager::GetTrapInfoAtLvl(500, 2);
  EXPECT_EQ(two->Level, 2);
  EXPECT_EQ(two->Health, 70);
  EXPECT_EQ(two->CurrentAttackProperties->Damage, 12);
  EXPECT_EQ(two->CurrentAttackProperties->Cooldown, 3000);
  EXPECT_EQ(two->EnergyCost, 10u) << "the energy cost never changes";
  // Levels 0 and 77 clamp to the two rows of trap 500, giving levels 1 and 2. An unknown kind such
  // as 999 is not clamped to anything and gives null.
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(500, 0)->Level, 1);
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(500, 77)->Level, 2);
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(500, 77)->Health, 70);
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(503, 4)->Health, 50) << "a kind without rows keeps its built-ins";
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(999, 1), nullptr);
  // The returned record does not carry the table of level rows along with the values taken from
  // it.
  EXPECT_TRUE(UpgradeManager::GetTrapInfoAtLvl(500, 2)->TrapLevelsInfo.empty());
}

TEST_F(UpgradeManagerTest, MinionRowsOverrideOnlyAboveZero) {
  const auto chimp = UpgradeManager::GetMonsterInfoAtLvl(1005, 1);
  EXPECT_EQ(chimp->Health, 40);
  EXPECT_EQ(chimp->Speed, 9);
  EXPECT_EQ(chimp->Xp, 20);
  EXPECT_EQ(chimp->EnergyReward, 7);
  // The row's attack 12 and cooldown 1200 go to the first attack, and its range 120 sets both
  // distances. The projectile attack takes its own cooldown of 2500 and keeps damage 15, so the
  // row's attack does not reach it.
  const auto& a = *chimp->AttackProperties[0];
  EXPECT_EQ(std::vector<double>({a.Damage, a.Cooldown, a.AttackRange, a.TriggerAttackDistance}),
            std::vector<double>({12, 1200, 120, 120}));
  const auto& p = *chimp->GetAttackPropertiesById(AttackType::ATTACK_PROJECTILE);
  EXPECT_EQ(p.Cooldown, 2500);
  EXPECT_EQ(p.Damage, 15);

  const auto blob = UpgradeManager::GetMonsterInfoAtLvl(1000, 1);
  EXPECT_EQ(blob->AttackProperties.size(), 1u);
  EXPECT_EQ(blob->CurrentAttackProperties->Cooldown, 1000) << "a projectile cooldown without a projectile attack";
  EXPECT_EQ(blob->Xp, 0);
  const auto fox = UpgradeManager::GetMonsterInfoAtLvl(1007, 1);
  EXPECT_EQ(fox->Health, 25) << "not a number keeps the built-in";
  EXPECT_EQ(fox->Speed, 6) << "a negative pace keeps the built-in";
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1000, 5)->Level, 1) << "clamped to the rows";
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(4000000000u, 1), nullptr);
}

// Halves round up for both figures: the row's 5 experience gives 2.5 and so 3, and a built-in
// health of 15 gives 7.5 and so 8.
TEST_F(UpgradeManagerTest, TutorialHalvesHealthAndExperience) {
  conditions->tutorial = true;
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1000, 1)->Health, 30);
  const auto rabbit = UpgradeManager::GetMonsterInfoAtLvl(1002, 1);
  EXPECT_EQ(rabbit->Health, 8) << "7.5 rounds up";
  EXPECT_EQ(rabbit->Xp, 3);
}

TEST_F(UpgradeManagerTest, YearScaling) {
  struct Case {
    std::int32_t year;
    double health, damage, pace;
  };
  // Years 0 and 1 leave the built-in 60, 10 and 15 alone, and growth stops at year 10, so 11 and
  // 25 repeat its figures. By then health is 12 times and damage 6 times the base, while the pace
  // has dropped by 4.8, from 15 to 10.2. Year 2 takes 1.36 off the pace.
  for (const Case& c : {Case{0, 60, 10, 15}, Case{1, 60, 10, 15}, Case{2, 142, 17, 13.64}, Case{10, 720, 60, 10.2},
                        Case{11, 720, 60, 10.2}, Case{25, 720, 60, 10.2}}) {
    conditions->year = c.year;
    const auto blob = UpgradeManager::GetMonsterInfoAtLvl(1000, 1);
    EXPECT_EQ(blob->Health, c.health) << "year " << c.year;
    EXPECT_EQ(blob->CurrentAttackProperties->Damage, c.damage) << "year " << c.year;
    EXPECT_NEAR(blob->Speed, c.pace, 1e-9) << "year " << c.year;
  }
  conditions->year = 10;
  const auto chimp = UpgradeManager::GetMonsterInfoAtLvl(1005, 1);
  EXPECT_EQ(chimp->GetAttackPropertiesById(AttackType::ATTACK_PROJECTILE)->Damage, 15) << "throws are not scaled";
  EXPECT_EQ(chimp->Xp, 20);
  EXPECT_EQ(chimp->EnergyReward, 7);
}

// Year 10 takes 4.8 off here as well: the built-in 6 becomes 1.2. Starting from the second table's
// 3 the result would be -1.8, so the floor applies.
TEST_F(UpgradeManagerTest, ThePaceNeverDropsBelowTheMinimum) {
  conditions->year = 10;
  const auto fox = UpgradeManager::GetMonsterInfoAtLvl(1007, 1);
  EXPECT_NEAR(fox->Speed, 1.2, 1e-9);
  Build(R"(<monsters><monster id="1007"><level id="1" speed="3"/></monster></monsters>)");
  conditions->year = 10;
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1007, 1)->Speed, UpgradeManager::MIN_PACE);
}

TEST_F(UpgradeManagerTest, WithoutConditionsThereIsNoTutorialAndNoYear) {
  UpgradeManager::SetConditions({});
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1000, 1)->Health, 60);
  // The manager already let go of the conditions above, so dropping the fixture's pointer as well
  // must change nothing.
  conditions.reset();
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1000, 1)->Health, 60);
}

// A plain TEST, so no fixture builds tables. The assertion also requires that tables from fixture
// tests run earlier in the same process are no longer registered.
TEST(UpgradeManagerNoTablesTest, WithoutTablesNothingIsMade) {
  ASSERT_EQ(info::InfoManager::getInstance(), nullptr);
  EXPECT_EQ(UpgradeManager::GetPlayerInfoForAttributes(std::make_shared<attributes::PlayerAttributes>()), nullptr);
  EXPECT_EQ(UpgradeManager::GetTrapInfoAtLvl(501, 1), nullptr);
  EXPECT_EQ(UpgradeManager::GetMonsterInfoAtLvl(1000, 1), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::upgrades
