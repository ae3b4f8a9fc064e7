#include <gtest/gtest.h>

#include <cmath>

#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"

namespace vodurozarorezi::hedgewick::info {
namespace {

TEST(InfoBaseTest, EveryNewRecordHasOneDefaultAttackThatIsCurrent) {
  const std::vector<std::shared_ptr<InfoBase>> records = {std::make_shared<InfoBase>(), std::make_shared<PlayerInfo>(),
                                                          std::make_shared<MonsterInfo>(),
                                                          std::make_shared<TrapInfo>()};
  for (const auto& r : records) {
    ASSERT_EQ(r->AttackProperties.size(), 1u);
    const auto& a = *r->AttackProperties[0];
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
  EXPECT_NE(records[0]->CurrentAttackProperties, records[1]->CurrentAttackProperties) << "each record its own attack";
}

TEST(InfoBaseTest, KindDefaults) {
  PlayerInfo player;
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
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::info
