/*
 * Pins the state that newly built info records start in, and the lookup of an attack by its type
 * id. The records are constructed directly, with no tables or configuration behind them, so the
 * values checked are the ones construction leaves. Real fields without a value hold NaN, which has
 * to be tested with std::isnan because NaN compares unequal even to itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vodurozarorezi/hedgewick/info/AttackType.h"
#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/ProjectileInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"

namespace vodurozarorezi::hedgewick::info {
namespace {

TEST(InfoBaseTest, EveryNewRecordHasOneDefaultAttackThatIsCurrent) {
  const std::vector<std::shared_ptr<InfoBase>> records = {std::make_shared<InfoBase>(), std::make_shared<PlayerInfo>(),
                                                          std::make_shared<MonsterInfo>(),
                                                          std::make_shared<TrapInfo>()};
  for (const auto& r : records) {
    // This must stop the test on failure, since the next line indexes element 0.
    ASSERT_EQ(r->AttackProperties.size(), 1u);
    const auto& a = *r->AttackProperties[0];
    // Compares pointers, not contents: the current attack is the very object in the list, so a
    // change made through one is seen through the other.
    EXPECT_EQ(r->CurrentAttackProperties, r->AttackProperties[0]);
    EXPECT_EQ(a.AttackTypeId, 0);
    EXPECT_EQ(a.Damage, 10);
    EXPECT_EQ(a.Cooldown, 1000);
    EXPECT_EQ(a.AttackRange, 100);
    EXPECT_EQ(a.TriggerAttackDistance, 100);
    EXPECT_EQ(a.FollowDistance, 300);
    EXPECT_EQ(a.AttackCooldownTick, -1);
    EXPECT_EQ(r->Level, 1);
    EXPECT_EQ(r->HitOnHouse, 1);
    EXPECT_TRUE(std::isnan(r->Health) && std::isnan(r->MaxHealth) && std::isnan(r->Speed));
  }
  // If two records shared a default attack, changing the damage of one unit would change the
  // other's too.
  EXPECT_NE(records[0]->CurrentAttackProperties, records[1]->CurrentAttackProperties) << "each record its own attack";
}

TEST(InfoBaseTest, KindDefaults) {
  PlayerInfo player;
  // The parentheses matter: they ask for NUM_OF_TRAP zeros, while braces would make a two-element
  // list.
  EXPECT_EQ(player.TrapList, (std::vector<std::int32_t>(PlayerInfo::NUM_OF_TRAP, 0)));
  EXPECT_EQ(player.PlayerPosition, 0);
  EXPECT_EQ(player.InfoUser, nullptr);
  EXPECT_EQ(player.Attributes, nullptr);
  EXPECT_EQ(player.PlayerScore, nullptr);
  MonsterInfo monster;
  EXPECT_TRUE(std::isnan(monster.Xp));
  EXPECT_EQ(monster.EnergyReward, 5);
  EXPECT_EQ(monster.DropRateRatio, 1);
  EXPECT_EQ(TrapInfo().EnergyCost, 15u);
  EXPECT_TRUE(monster.MonsterLevelsInfo.empty());
  EXPECT_TRUE(TrapInfo().TrapLevelsInfo.empty());
  EXPECT_EQ(DropInfo().Amount, 0);
  ProjectileInfo projectile;
  EXPECT_TRUE(std::isnan(projectile.MaximumDistance) && std::isnan(projectile.Angle));
  EXPECT_EQ(projectile.AttackProperties.size(), 1u);
  EXPECT_TRUE(AttackInfo().ObjectToAttack.empty());
  EXPECT_EQ(AttackInfo().Attacker, nullptr);
}

TEST(InfoBaseTest, GetAttackPropertiesByIdFindsTheFirstOfAKind) {
  InfoBase unit;
  auto first = std::make_shared<AttackInfo>();
  first->AttackTypeId = AttackType::ATTACK_PROJECTILE;
  auto second = std::make_shared<AttackInfo>();
  second->AttackTypeId = AttackType::ATTACK_PROJECTILE;
  // Asked before the two attacks are added, so a kind that is not in the list gives null, not the
  // default attack.
  EXPECT_EQ(unit.GetAttackPropertiesById(AttackType::ATTACK_PROJECTILE), nullptr) << "no projectile attack";
  EXPECT_EQ(unit.GetAttackPropertiesById(AttackType::ATTACK_PRIMARY), unit.AttackProperties[0]);
  unit.AttackProperties.push_back(first);
  unit.AttackProperties.push_back(second);
  EXPECT_EQ(unit.GetAttackPropertiesById(AttackType::ATTACK_PROJECTILE), first) << "the one nearer the head";
  // This id is matched like the others and is no wildcard: three attacks are in the list and the
  // result is still null.
  EXPECT_EQ(unit.GetAttackPropertiesById(AttackType::ATTACK_ANYWAY), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::info
