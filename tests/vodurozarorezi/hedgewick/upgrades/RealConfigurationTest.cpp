/*
 * Checks that the game's balance tables hold together, once for the source document and once for
 * the built, enciphered file. ReadConfiguration turns either into XML text, and SetUp parses it
 * into the info tables and installs them as the defaults before UpgradeManager is asked for
 * anything. The tests then walk the levels of heroes, traps and minions and look for numbers a
 * fight can't work with, such as zero, infinite or NaN damage. Where the files can't be read, the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "UpgradeFixture.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Rc4.h"

namespace vodurozarorezi::hedgewick::upgrades {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  // Binary mode keeps the bytes as they are on every platform; a file that can't be opened gives
  // no value, which is not the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The configuration as the game reads it: the built file's hexadecimal text of the RC4-enciphered
// document, under the key the build generated; or the source the asset compiler reads.
std::optional<std::string> ReadConfiguration(const std::string& which) {
  if (which == "source") return ReadFile(HW_CONFIG_SOURCE);
  const auto built = ReadFile(HW_CONFIG_BUILT);
  const auto key = ReadFile(HW_CONFIG_KEY_FILE);
  if (!built || !key) return std::nullopt;
  auto bytes = platform::codec::Hex::Decode(*built, true);
  // Broken hexadecimal is recorded as a failure here, so the test still counts as failed when
  // SetUp skips its body for lack of text.
  EXPECT_TRUE(bytes) << bytes.Error().message;
  if (!bytes) return std::nullopt;
  // The key file may end in a line break, and RC4 would take it as part of the key and turn out
  // garbage. For "ab\n" first is 0 and last is 1, so 2 characters are kept.
  const auto first = key->find_first_not_of(" \t\r\n");
  const auto last = key->find_last_not_of(" \t\r\n");
  // A key file with nothing but white space counts as no key.
  if (first == std::string::npos) return std::nullopt;
  // RC4 applies the same key stream in both directions, so one operation enciphers and deciphers.
  const auto plain = platform::codec::Rc4(key->substr(first, last - first + 1)).Process(bytes.Value());
  return std::string(plain.begin(), plain.end());
}

// NaN fails here too, as it is not finite.
bool PositiveAndFinite(double v) { return std::isfinite(v) && v > 0; }

class RealConfigurationTest : public UpgradeFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    const auto text = ReadConfiguration(GetParam());
    // Skipping in SetUp keeps the test body from running, so no test sees `tables` unset.
    if (!text) GTEST_SKIP() << "no built configuration: build the assets target";
    auto parsed = platform::codec::XmlDocument::Parse(*text);
    ASSERT_TRUE(parsed) << parsed.Error().message;
    tables = std::make_unique<info::InfoManager>(parsed.Value());
    info::DefaultInfo::SetDefaultInfo(*tables);
    // UpgradeManager reads the year and the tutorial flag from this shared object, so a test
    // changes them by writing to `conditions`.
    UpgradeManager::SetConditions(conditions);
  }
};

TEST_P(RealConfigurationTest, EveryKindHasRowsInLevelOrder) {
  ASSERT_FALSE(tables->AllPlayerLevelInfo.empty());
  // Rows must be in order without gaps: index 0 holds level 1, index 1 level 2, and so on.
  for (std::size_t i = 0; i < tables->AllPlayerLevelInfo.size(); ++i)
    EXPECT_EQ(tables->AllPlayerLevelInfo[i]->LevelId, static_cast<std::int32_t>(i + 1));
  ASSERT_EQ(tables->TrapSlotsInfo.size(), 5u);
  for (const auto& slot : tables->TrapSlotsInfo)
    EXPECT_LE(slot->RequirePlayerLevel, static_cast<std::int32_t>(tables->AllPlayerLevelInfo.size()))
        << "slot " << slot->SlotId << " must be reachable";
  for (std::int32_t skin = 0; skin <= 11; ++skin) EXPECT_NE(tables->GetSkinInfoById(skin), nullptr) << skin;
  EXPECT_FALSE(tables->GoldExchangePackages.empty());
  for (const auto& trap : tables->AllTrapInfo) {
    ASSERT_FALSE(trap->TrapLevelsInfo.empty()) << trap->AssetTypeId;
    for (std::size_t i = 0; i < trap->TrapLevelsInfo.size(); ++i)
      EXPECT_EQ(trap->TrapLevelsInfo[i]->LevelId, static_cast<std::int32_t>(i + 1)) << trap->AssetTypeId;
  }
  for (const auto& minion : tables->AllMonsterInfo) {
    // An assertion, not an expectation, because the next line reads the first row.
    ASSERT_FALSE(minion->MonsterLevelsInfo.empty()) << minion->AssetTypeId;
    EXPECT_EQ(minion->MonsterLevelsInfo[0]->LevelId, 1);
  }
}

TEST_P(RealConfigurationTest, EveryHeroLevelFights) {
  // Levels count from 1, so the last one equals the number of rows.
  for (std::uint32_t level = 1; level <= tables->AllPlayerLevelInfo.size(); ++level) {
    auto attributes = std::make_shared<attributes::PlayerAttributes>();
    attributes->Level = level;
    const auto hero = UpgradeManager::GetPlayerInfoForAttributes(attributes);
    SCOPED_TRACE(level);
    EXPECT_TRUE(PositiveAndFinite(hero->Health));
    EXPECT_TRUE(PositiveAndFinite(hero->Speed));
    EXPECT_GT(hero->Energy, 0);
    for (const auto& attack : hero->AttackProperties) {
      EXPECT_TRUE(PositiveAndFinite(attack->Damage));
      EXPECT_TRUE(PositiveAndFinite(attack->Cooldown));
      EXPECT_TRUE(PositiveAndFinite(attack->AttackRange));
    }
  }
}

TEST_P(RealConfigurationTest, EveryTrapLevelFights) {
  for (const auto& kind : tables->AllTrapInfo) {
    for (std::uint32_t level = 1; level <= kind->TrapLevelsInfo.size(); ++level) {
      const auto trap = UpgradeManager::GetTrapInfoAtLvl(static_cast<std::uint32_t>(kind->AssetTypeId), level);
      SCOPED_TRACE(std::to_string(kind->AssetTypeId) + " level " + std::to_string(level));
      ASSERT_NE(trap, nullptr);
      EXPECT_EQ(trap->Level, level);
      // NaN is a permitted health for a trap. It has to be asked for by itself, since NaN > 0 is
      // false.
      EXPECT_TRUE(std::isnan(trap->Health) || trap->Health > 0);
      const auto& a = *trap->CurrentAttackProperties;
      EXPECT_TRUE(PositiveAndFinite(a.Damage));
      EXPECT_TRUE(PositiveAndFinite(a.Cooldown));
      EXPECT_TRUE(PositiveAndFinite(a.AttackRange));
      EXPECT_TRUE(PositiveAndFinite(a.TriggerAttackDistance));
      EXPECT_GE(a.FollowDistance, 0);
      EXPECT_GT(trap->EnergyCost, 0u);
    }
  }
}

TEST_P(RealConfigurationTest, EveryMinionLevelFightsInEveryYear) {
  for (const bool tutorial : {false, true}) {
    // Each minion level is computed 24 times, for 12 years with and without the tutorial, since
    // both can change the result.
    conditions->tutorial = tutorial;
    for (std::int32_t year = 1; year <= 12; ++year) {
      conditions->year = year;
      for (const auto& kind : tables->AllMonsterInfo) {
        for (std::uint32_t level = 1; level <= kind->MonsterLevelsInfo.size(); ++level) {
          const auto m = UpgradeManager::GetMonsterInfoAtLvl(static_cast<std::uint32_t>(kind->AssetTypeId), level);
          SCOPED_TRACE(std::to_string(kind->AssetTypeId) + " level " + std::to_string(level) + " year " +
                       std::to_string(year) + (tutorial ? " tutorial" : ""));
          ASSERT_NE(m, nullptr);
          EXPECT_TRUE(PositiveAndFinite(m->Health));
          EXPECT_TRUE(PositiveAndFinite(m->Speed));
          // Whatever the year does to the speed, it must not fall below this floor.
          EXPECT_GE(m->Speed, UpgradeManager::MIN_PACE);
          EXPECT_TRUE(std::isfinite(m->Xp) && m->Xp >= 0);
          EXPECT_GT(m->EnergyReward, 0);
          EXPECT_GT(m->HitOnHouse, 0);
          for (const auto& attack : m->AttackProperties) {
            EXPECT_TRUE(PositiveAndFinite(attack->Damage));
            EXPECT_TRUE(PositiveAndFinite(attack->Cooldown));
            EXPECT_TRUE(PositiveAndFinite(attack->AttackRange));
            EXPECT_TRUE(PositiveAndFinite(attack->TriggerAttackDistance));
          }
        }
      }
    }
  }
}

// Each of the four tests runs for both values, so a fault in the build step shows up as "built"
// failing while "source" passes.
INSTANTIATE_TEST_SUITE_P(Configuration, RealConfigurationTest, ::testing::Values("source", "built"));

}  // namespace
}  // namespace vodurozarorezi::hedgewick::upgrades
