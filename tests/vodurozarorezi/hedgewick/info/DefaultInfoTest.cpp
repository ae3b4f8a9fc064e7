/*
 * Compares the built-in hero, trap and monster records with values written out here. The fixture
 * parses a small config into an InfoManager and passes it through DefaultInfo, after which the
 * tests read its lists or look records up by id. The config supplies level rows, while the base
 * values and the order of the lists are expected whatever it holds. A number that is not set is
 * NaN, which is unequal even to itself, so the tests ask std::isnan before they compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigFixture.h"
#include "vodurozarorezi/hedgewick/info/AttackType.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"

namespace vodurozarorezi::hedgewick::info {
namespace {

// Takes either list, as both hold pointers to records with an AssetTypeId, and keeps the list's
// order so that the order can be compared.
std::vector<std::int32_t> Ids(const auto& list) {
  std::vector<std::int32_t> ids;
  for (const auto& r : list) ids.push_back(r->AssetTypeId);
  return ids;
}

class DefaultInfoTest : public ::testing::Test {
 protected:
  // The initialiser of tables runs before this body although it is declared below, so the config
  // is already parsed here.
  DefaultInfoTest() { DefaultInfo::SetDefaultInfo(tables); }
  InfoManager tables{ParseConfig(R"(
    <traps><level trapId="506" id="1"/><level trapId="506" id="2"/></traps>
    <monsters><monster id="1003"><level id="1" speed="20" health="300"/></monster></monsters>)")};
};

TEST_F(DefaultInfoTest, KindsStandInTheirOrder) {
  // The order is not that of the ids: 501 comes before 500, and 504 after 506. Comparing whole
  // lists also catches a missing, extra or doubled record.
  EXPECT_EQ(Ids(tables.AllTrapInfo), (std::vector<std::int32_t>{501, 500, 502, 503, 505, 506, 504, 507, 508}));
  EXPECT_EQ(Ids(tables.AllMonsterInfo), (std::vector<std::int32_t>{1000, 1001, 1002, 1004, 1005, 1007, 1006, 1008, 1009,
                                                                   1010, 1011, 1013, 1014, 1015, 1016, 1012, 1003}));
}

TEST_F(DefaultInfoTest, EachRecordReadsItsOwnRows) {
  EXPECT_EQ(tables.GetTrapInfoById(506, false)->TrapLevelsInfo.size(), 2u);
  // A trap without rows in the config still has its record, with an empty level list.
  EXPECT_TRUE(tables.GetTrapInfoById(501, false)->TrapLevelsInfo.empty());
  EXPECT_EQ(tables.GetMonsterInfoById(1003, false)->MonsterLevelsInfo.size(), 1u);
}

TEST_F(DefaultInfoTest, TheHero) {
  const auto& hero = *tables.BrotherInfo;
  EXPECT_EQ(hero.AssetTypeId, 0);
  EXPECT_EQ(hero.Health, 100);
  EXPECT_EQ(hero.MaxHealth, 100);
  EXPECT_EQ(hero.Speed, 4);
  EXPECT_EQ(hero.Energy, 50);
  ASSERT_EQ(hero.AttackProperties.size(), 2u);
  const auto& a = *hero.AttackProperties[0];
  // Compares pointers: the current attack is the same object as the first entry, not a copy with
  // equal values.
  EXPECT_EQ(hero.CurrentAttackProperties, hero.AttackProperties[0]);
  EXPECT_EQ(a.AttackTypeId, AttackType::ATTACK_PRIMARY);
  EXPECT_EQ(std::vector<double>(
                {a.TriggerAttackDistance, a.AttackRange, a.FollowDistance, a.Damage, a.UnderAttackWait, a.Cooldown}),
            std::vector<double>({350, 350, 350, 10, 200, 1000}));
  const auto& b = *hero.AttackProperties[1];
  EXPECT_EQ(b.AttackTypeId, AttackType::ATTACK_SECONDARY);
  EXPECT_EQ(
      std::vector<double>({b.TriggerAttackDistance, b.AttackRange, b.FollowDistance, b.Force, b.Damage, b.Cooldown}),
      std::vector<double>({215, 215, 215, 100, 15, 1000}));
}

TEST_F(DefaultInfoTest, Traps) {
  // One row per trap. The kind is the attack type id, all says whether the attack hits several
  // targets, and health stands for both Health and MaxHealth.
  struct Row {
    std::int32_t id;
    std::uint32_t cost;
    double health, speed;
    std::int32_t kind;
    double trigger, reach, follow;
    bool all;
    double cooldown, damage;
  };
  const double unset = NAN;
  // Trigger and reach can differ: 508 goes off at 125 but hits up to 500, and 501 triggers at 60
  // and reaches 80.
  const Row rows[] = {{501, 12, unset, unset, 0, 60, 80, 0, true, 4000, 10},
                      {500, 10, 50, unset, 0, 80, 80, 0, true, 4000, 10},
                      {502, 15, unset, unset, 0, 140, 140, 0, true, 6000, 10},
                      {503, 12, 50, unset, 0, 100, 100, 300, false, 1000, 10},
                      {505, 7, unset, unset, 0, 250, 250, 0, true, 15000, 30},
                      {506, 20, unset, 4, 0, 150, 150, 500, false, 1000, 10},
                      {504, 35, unset, unset, 2, 600, 600, 0, true, 15000, 30},
                      {507, 35, unset, unset, 0, 500, 500, 0, false, 10000, 10},
                      {508, 20, unset, unset, 0, 125, 500, 0, true, 1000, 30}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    const auto trap = tables.GetTrapInfoById(r.id, false);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->EnergyCost, r.cost);
    // EXPECT_EQ would fail on two NaN values, so an unset health needs its own branch.
    if (std::isnan(r.health)) {
      EXPECT_TRUE(std::isnan(trap->Health) && std::isnan(trap->MaxHealth));
    } else {
      EXPECT_EQ(trap->Health, r.health);
      EXPECT_EQ(trap->MaxHealth, r.health);
    }
    EXPECT_EQ(std::isnan(trap->Speed), std::isnan(r.speed));
    ASSERT_EQ(trap->AttackProperties.size(), 1u);
    const auto& a = *trap->AttackProperties[0];
    EXPECT_EQ(a.AttackTypeId, r.kind);
    EXPECT_EQ(a.TriggerAttackDistance, r.trigger);
    EXPECT_EQ(a.AttackRange, r.reach);
    EXPECT_EQ(a.FollowDistance, r.follow);
    EXPECT_EQ(a.AttackMultipleTarget, r.all);
    EXPECT_EQ(a.Cooldown, r.cooldown);
    EXPECT_EQ(a.Damage, r.damage);
    // Of all the traps, 506 alone has this flag set.
    EXPECT_EQ(a.OverwriteRangeFollow, r.id == 506);
  }
}

// First checks rules that hold for every monster, then the exact values of a selection, and last
// the thrown attacks of two monsters.
TEST_F(DefaultInfoTest, Minions) {
  for (const auto& m : tables.AllMonsterInfo) {
    SCOPED_TRACE(m->AssetTypeId);
    // These three have a second, projectile attack behind the primary one; the others have the
    // primary attack alone.
    const bool thrower = m->AssetTypeId == 1005 || m->AssetTypeId == 1013 || m->AssetTypeId == 1012;
    ASSERT_EQ(m->AttackProperties.size(), thrower ? 2u : 1u);
    EXPECT_EQ(m->AttackProperties[0]->AttackTypeId, AttackType::ATTACK_PRIMARY);
    if (thrower) {
      const auto& p = *m->AttackProperties[1];
      EXPECT_EQ(p.AttackTypeId, AttackType::ATTACK_PROJECTILE);
      EXPECT_EQ(std::vector<double>({p.TriggerAttackDistance, p.AttackRange, p.Cooldown}),
                std::vector<double>({600, 600, 3000}));
    }
    EXPECT_TRUE(std::isnan(m->Xp));
    EXPECT_TRUE(std::isnan(m->MaxHealth));
    EXPECT_EQ(std::isnan(m->Speed), m->AssetTypeId == 1012 || m->AssetTypeId == 1003) << "Dragon and Snail";
    // For 1003 the config has a level with speed 20 and health 300, yet the record's own fields
    // stay unset: level values are not copied up into it.
    EXPECT_EQ(std::isnan(m->Health), m->AssetTypeId == 1012 || m->AssetTypeId == 1003);
  }
  struct Row {
    std::int32_t id;
    double speed, health, trigger, reach, follow, force, damage;
    std::int32_t house;
  };
  const Row rows[] = {{1000, 15, 60, 100, 100, 300, 100, 10, 1},  {1002, 7, 15, 100, 100, 300, 100, 15, 1},
                      {1008, 10, 25, 100, 100, 300, 100, 15, 10}, {1015, 10, 25, 100, 200, 300, 100, 15, 1},
                      {1016, 10, 25, 150, 150, 400, 100, 15, 10}, {1012, NAN, NAN, 150, 150, 300, 0, 10, 10},
                      {1003, NAN, NAN, 75, 75, 300, 100, 10, 10}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    const auto m = tables.GetMonsterInfoById(r.id, false);
    // A NaN speed marks the two monsters without base values; the loop above has already checked
    // that their speed and health are unset.
    if (!std::isnan(r.speed)) {
      EXPECT_EQ(m->Speed, r.speed);
      EXPECT_EQ(m->Health, r.health);
    }
    const auto& a = *m->AttackProperties[0];
    EXPECT_EQ(std::vector<double>({a.TriggerAttackDistance, a.AttackRange, a.FollowDistance, a.Force, a.Damage}),
              std::vector<double>({r.trigger, r.reach, r.follow, r.force, r.damage}));
    EXPECT_EQ(m->HitOnHouse, r.house);
  }
  // Index 1 is valid here: the loop's fatal size check would have ended the test if a thrower
  // lacked its second attack.
  const auto& chimpThrow = *tables.GetMonsterInfoById(1005, false)->AttackProperties[1];
  EXPECT_EQ(chimpThrow.Force, 100);
  EXPECT_EQ(chimpThrow.Damage, 15);
  const auto& dragonThrow = *tables.GetMonsterInfoById(1012, false)->AttackProperties[1];
  // The force of 1012 is zero in both its attacks, unlike 1005, whose throw has a force of 100.
  EXPECT_EQ(dragonThrow.Force, 0);
  EXPECT_EQ(dragonThrow.Damage, 10);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::info
