/*
 * Feeds small XML texts to InfoManager and checks the tables it builds, the level rows that trap
 * and monster records load from the same configuration root, the experience curve and the lookups.
 * Hero levels, slots, skins and coin packs can be read straight after construction. The manager's
 * own trap, monster and hero records are looked up here after DefaultInfo::SetDefaultInfo has run
 * on it. Constructing a manager also makes it the one getInstance returns, until it is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigFixture.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"

namespace vodurozarorezi::hedgewick::info {
namespace {

TEST(InfoManagerTest, ReadsHeroRowsWithTheirRoundings) {
  // Row 1 has readable values with fractions, row 2 has text where numbers belong and leaves
  // attributes out, and row 3 has numbers beyond the 32-bit range.
  InfoManager tables(ParseConfig(R"(
    <playerLevel>
      <level id="1" requireXpLevel="2.9" upgradeCost="150" health="12.5" attack="19.5" range="350.4" speed="3.456"
             upgradeTime="1200.75" attackCooldown="800.5" energy="54.9"/>
      <level id="2" health="abc" speed="x" upgradeCost="lots"/>
      <level id="3" upgradeCost="1e300" energy="4294967297" requireXpLevel="-inf"/>
    </playerLevel>)"));
  ASSERT_EQ(tables.AllPlayerLevelInfo.size(), 3u);
  const auto& a = *tables.AllPlayerLevelInfo[0];
  EXPECT_EQ(a.LevelId, 1);
  EXPECT_EQ(a.RequireXpLevel, 2) << "integers drop the fraction";
  EXPECT_EQ(a.UpgradeCost, 150);
  // Health, attack, range and attack cooldown round to the nearest whole number, halves going up:
  // 12.5 gives 13, 19.5 gives 20, 350.4 gives 350 and 800.5 gives 801.
  EXPECT_EQ(a.Health, 13);
  EXPECT_EQ(a.Attack, 20);
  EXPECT_EQ(a.Range, 350);
  // Speed keeps two decimals, so 3.456 becomes 3.46.
  EXPECT_DOUBLE_EQ(a.Speed, 3.46);
  EXPECT_EQ(a.UpgradeTime, 1200.75) << "unrounded";
  EXPECT_EQ(a.AttackCooldown, 801);
  // Rounding as for health would give 55 from 54.9.
  EXPECT_EQ(a.Energy, 54) << "read as an integer";
  const auto& b = *tables.AllPlayerLevelInfo[1];
  EXPECT_TRUE(std::isnan(b.Health)) << "a real that is no number";
  EXPECT_TRUE(std::isnan(b.Speed));
  EXPECT_EQ(b.UpgradeCost, 0) << "an integer that is no number";
  // An absent attack gives 0, while the health above, present but unreadable, gives NaN. Code
  // reading these rows has to expect both.
  EXPECT_EQ(b.Attack, 0) << "absent";
  EXPECT_EQ(b.RequireXpLevel, 0);
  // Integers out of range follow the one checked conversion (no undefined cast).
  const auto& c = *tables.AllPlayerLevelInfo[2];
  // The results agree with wrapping modulo 2^32: 1e300 as a double is a multiple of 2^32 and gives
  // 0, and 4294967297 is 2^32 + 1 and gives 1. Negative infinity gives 0 as well.
  EXPECT_EQ(c.UpgradeCost, 0);
  EXPECT_EQ(c.Energy, 1);
  EXPECT_EQ(c.RequireXpLevel, 0);
}

TEST(InfoManagerTest, ReadsSlotsSkinsAndCoinPacks) {
  InfoManager tables(ParseConfig(R"(
    <trapSlots><trapSlot id="1" requirePlayerLevel="1"/><trapSlot id="2" requirePlayerLevel="3"/></trapSlots>
    <skins>
      <skin id="0" upgradeCost="0" available="true"/>
      <skin id="1" upgradeCost="500" available="TRUE"/>
      <skin id="2" upgradeCost="500" available="yes"/>
      <skin id="3" upgradeCost="500"/>
    </skins>
    <goldExchangePackages><item id="1" defaultText="Pile of Coins" value="1000.7" price="9.99"/></goldExchangePackages>)"));
  ASSERT_EQ(tables.TrapSlotsInfo.size(), 2u);
  EXPECT_EQ(tables.TrapSlotsInfo[1]->SlotId, 2);
  EXPECT_EQ(tables.TrapSlotsInfo[1]->RequirePlayerLevel, 3);
  ASSERT_EQ(tables.SkinsInfo.size(), 4u);
  // "true" counts in either letter case; another word such as "yes", or no attribute, means not
  // available.
  const bool available[] = {true, true, false, false};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(tables.SkinsInfo[i]->Available, available[i]) << "skin " << i;
  EXPECT_EQ(tables.GetSkinInfoById(1), tables.SkinsInfo[1]);
  EXPECT_EQ(tables.GetSkinInfoById(1)->UpgradeCost, 500);
  EXPECT_EQ(tables.GetSkinInfoById(9), nullptr);
  ASSERT_EQ(tables.GoldExchangePackages.size(), 1u);
  const auto& pack = *tables.GoldExchangePackages[0];
  EXPECT_EQ(pack.Text, "Pile of Coins");
  EXPECT_EQ(pack.Value, 1000);
  // The price loses its fraction like the coin value does: 9.99 becomes 9, not 10.
  EXPECT_EQ(pack.Price, 9);
}

TEST(InfoManagerTest, MissingSectionsGiveEmptyTables) {
  InfoManager empty(ParseConfig(""));
  EXPECT_TRUE(empty.AllPlayerLevelInfo.empty());
  EXPECT_TRUE(empty.TrapSlotsInfo.empty());
  EXPECT_TRUE(empty.SkinsInfo.empty());
  EXPECT_TRUE(empty.GoldExchangePackages.empty());
  // Braces are needed here: with parentheses this line would declare a function instead of a
  // manager. The document has no elements, yet the defaults must still produce their nine traps,
  // just without level rows.
  InfoManager none{platform::codec::XmlDocument()};
  DefaultInfo::SetDefaultInfo(none);
  EXPECT_EQ(none.AllTrapInfo.size(), 9u);
  EXPECT_TRUE(none.AllTrapInfo[0]->TrapLevelsInfo.empty());
}

// A trap record picks the rows whose trapId matches its own AssetTypeId and keeps them in document
// order. Here 501 gets the first and third rows and 500 the second and last. The id is compared as
// text, so "0501" matches neither.
TEST(InfoManagerTest, TrapRowsOfInterleavedKindsStayApart) {
  InfoManager tables(ParseConfig(R"(
    <traps>
      <level trapId="501" id="1" health="12.5" attack="10" range="80" cooldown="4000.4" upgradeTime="10.5"/>
      <level trapId="500" id="1" health="50"/>
      <level trapId="501" id="2" attack="12"/>
      <level trapId="0501" id="9"/>
      <level trapId="999" id="1"/>
      <level trapId="500" id="2" health="60"/>
    </traps>)"));
  TrapInfo spike;
  // Set before loading, because the id decides which rows are taken.
  spike.AssetTypeId = 501;
  spike.LoadLevelsInfo(tables.ConfigurationRoot());
  ASSERT_EQ(spike.TrapLevelsInfo.size(), 2u) << "\"0501\" is not the decimal id";
  EXPECT_EQ(spike.TrapLevelsInfo[0]->Health, 13);
  EXPECT_EQ(spike.TrapLevelsInfo[0]->Cooldown, 4000);
  EXPECT_EQ(spike.TrapLevelsInfo[0]->UpgradeTime, 10.5);
  EXPECT_EQ(spike.TrapLevelsInfo[1]->Attack, 12);
  TrapInfo wall;
  wall.AssetTypeId = 500;
  wall.LoadLevelsInfo(tables.ConfigurationRoot());
  ASSERT_EQ(wall.TrapLevelsInfo.size(), 2u);
  EXPECT_EQ(wall.TrapLevelsInfo[0]->Health, 50);
  EXPECT_EQ(wall.TrapLevelsInfo[1]->Health, 60);
}

// Monster rows are nested in a monster element, not listed flat as trap rows are. Kind 1000
// appears in two elements with 1001 between them, and its rows must still end up in one list, in
// document order.
TEST(InfoManagerTest, MinionRowsJoinAcrossElementsOfOneKind) {
  InfoManager tables(ParseConfig(R"(
    <monsters>
      <monster id="1000"><level id="1" xp="20.5" health="60.5" cooldown="1500.9" projectileCooldown="2999.9"
                                speed="15.25" energyReward="5.5" range="x"/></monster>
      <monster id="1001"><level id="1" health="90"/></monster>
      <monster id="1000"><level id="2" health="70"/></monster>
    </monsters>)"));
  MonsterInfo blob;
  blob.AssetTypeId = 1000;
  blob.LoadLevelsInfo(tables.ConfigurationRoot());
  ASSERT_EQ(blob.MonsterLevelsInfo.size(), 2u);
  const auto& row = *blob.MonsterLevelsInfo[0];
  EXPECT_EQ(row.Xp, 20.5);
  EXPECT_EQ(row.Health, 60.5) << "minion reals are unrounded";
  EXPECT_EQ(row.Speed, 15.25);
  // Cooldowns and the energy reward are integers and drop the fraction: 1500.9 gives 1500, 2999.9
  // gives 2999 and 5.5 gives 5.
  EXPECT_EQ(row.Cooldown, 1500);
  EXPECT_EQ(row.ProjectileCooldown, 2999);
  EXPECT_EQ(row.EnergyReward, 5);
  EXPECT_TRUE(std::isnan(row.Range));
  EXPECT_EQ(blob.MonsterLevelsInfo[1]->Health, 70);
}

TEST(InfoManagerTest, ExperienceLevels) {
  struct Case {
    // 64 bits wide, because the last case, 4294967295, does not fit a signed 32-bit integer.
    std::int64_t xp;
    std::int32_t level;
  };
  // A level begins exactly at its threshold: 999 is still level 1 and 1000 is level 2, just as
  // 25421199 is 35 and 25421200 is 36. Negative experience stays at level 1, and 36 is the top
  // however large the amount.
  for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{999, 1}, Case{1000, 2}, Case{6000, 3}, Case{25421199, 35},
                        Case{25421200, 36}, Case{49999999, 36}, Case{50000000, 36}, Case{4294967295, 36}})
    EXPECT_EQ(InfoManager::GetLevelFromExperience(c.xp), c.level) << c.xp;
  // The two functions give the ends of a level's span: level 1 runs from 0 to 1000, level 36 from
  // 25421200 to 50000000.
  EXPECT_EQ(InfoManager::GetCurrentXpLevel(1), 0);
  EXPECT_EQ(InfoManager::GetNextXpLevel(1), 1000);
  EXPECT_EQ(InfoManager::GetCurrentXpLevel(36), 25421200);
  EXPECT_EQ(InfoManager::GetNextXpLevel(36), 50000000);
  EXPECT_EQ(InfoManager::GetCurrentXpLevel(0), 0) << "levels outside the table are clamped";
  EXPECT_EQ(InfoManager::GetNextXpLevel(37), 50000000);
}

TEST(InfoManagerTest, TheBarIsFullBeyondTheTable) {
  EXPECT_EQ(InfoManager::GetXpLevelProgress(0), 0);
  // Progress is the share of the present level already earned. Level 2 runs from 1000 to 6000, so
  // 3500 gives (3500 - 1000) / (6000 - 1000) = 0.5.
  EXPECT_DOUBLE_EQ(InfoManager::GetXpLevelProgress(3500), 0.5);
  EXPECT_EQ(InfoManager::GetXpLevelProgress(50000000), 1);
  EXPECT_EQ(InfoManager::GetXpLevelProgress(90000000), 1);
}

TEST(InfoManagerTest, LookupsAndCopies) {
  InfoManager tables(ParseConfig(R"(<traps><level trapId="501" id="1" health="5"/></traps>)"));
  EXPECT_EQ(InfoManager::getInstance(), &tables);
  DefaultInfo::SetDefaultInfo(tables);
  // Passing false returns the record held in the table; leaving the argument out, as below,
  // returns a separate copy.
  const auto table = tables.GetTrapInfoById(501, false);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(tables.GetTrapInfoById(501, false), table) << "the table's own record";
  EXPECT_EQ(tables.GetTrapInfoById(999), nullptr);
  EXPECT_EQ(tables.GetMonsterInfoById(1), nullptr);

  const auto copy = tables.GetTrapInfoById(501);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, table);
  EXPECT_EQ(copy->AssetTypeId, 501);
  EXPECT_EQ(copy->EnergyCost, 12u);
  // A caller that needs level rows must therefore ask for the table's own record.
  EXPECT_TRUE(copy->TrapLevelsInfo.empty()) << "level rows are not copied";
  EXPECT_EQ(table->TrapLevelsInfo.size(), 1u);

  const auto chimp = tables.GetMonsterInfoById(1005);
  ASSERT_NE(chimp, nullptr);
  EXPECT_TRUE(chimp->MonsterLevelsInfo.empty());
  // Were the two pointers copied independently, the damage set on the next line would not reach
  // the attack in the list.
  EXPECT_EQ(chimp->CurrentAttackProperties, chimp->AttackProperties[0]) << "a shared attack stays shared";
  chimp->CurrentAttackProperties->Damage = 99;
  EXPECT_EQ(chimp->AttackProperties[0]->Damage, 99);
  EXPECT_EQ(tables.GetMonsterInfoById(1005, false)->AttackProperties[0]->Damage, 15) << "the table is untouched";

  const auto hero = tables.GetPlayerInfo();
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero, tables.BrotherInfo);
  ASSERT_EQ(hero->AttackProperties.size(), 2u);
  EXPECT_EQ(hero->CurrentAttackProperties, hero->AttackProperties[0]);
  EXPECT_EQ(hero->TrapList, (std::vector<std::int32_t>(PlayerInfo::NUM_OF_TRAP, 0)));
}

TEST(InfoManagerTest, ThePlayerCopyCarriesItsNestedRecords) {
  InfoManager tables{platform::codec::XmlDocument()};
  DefaultInfo::SetDefaultInfo(tables);
  tables.BrotherInfo->InfoUser = std::make_shared<users::UserInfo>();
  tables.BrotherInfo->InfoUser->Id = "42";
  tables.BrotherInfo->Attributes = std::make_shared<attributes::PlayerAttributes>();
  tables.BrotherInfo->Attributes->Traps.push_back(std::make_shared<attributes::TrapAttributes>());
  tables.BrotherInfo->Attributes->Traps[0]->TrapId = 503;
  const auto copy = tables.GetPlayerInfo();
  ASSERT_NE(copy->InfoUser, nullptr);
  // The nested user record is duplicated too, so the copy does not point into the table's hero.
  EXPECT_NE(copy->InfoUser, tables.BrotherInfo->InfoUser);
  EXPECT_EQ(copy->InfoUser->Id, "42");
  ASSERT_NE(copy->Attributes, nullptr);
  ASSERT_EQ(copy->Attributes->Traps.size(), 1u);
  EXPECT_EQ(copy->Attributes->Traps[0]->TrapId, 503u);
}

TEST(InfoManagerTest, TheLastInstanceIsTheOneReached) {
  auto first = std::make_unique<InfoManager>(platform::codec::XmlDocument());
  {
    InfoManager second{platform::codec::XmlDocument()};
    EXPECT_EQ(InfoManager::getInstance(), &second);
  }
  // The first manager is still alive here, yet it does not become current again when the second
  // one is destroyed.
  EXPECT_EQ(InfoManager::getInstance(), nullptr) << "a gone instance is not handed out";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::info
