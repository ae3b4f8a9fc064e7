/*
 * Checks which deals the shop recommends and in what order. Candidates come from the level, trap
 * and skin tables, narrowed by the player's experience level, what the hero owns and which
 * upgrades are running. Most tests pass these as explicit inputs built by the fixture and compare
 * the deals as short strings. The last one leaves the inputs out, so that they come from the
 * registered root and the game tables.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vodurozarorezi/hedgewick/info/ConfigFixture.h"
#include "tests/vodurozarorezi/hedgewick/shop/ShopRootFixture.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

using Deals = std::vector<std::shared_ptr<ShopItemInfo>>;

// Level rows: (level id, required experience level, cost, time).
std::shared_ptr<info::PlayerLevelInfo> HeroRow(int level, int xp, int cost) {
  auto row = std::make_shared<info::PlayerLevelInfo>();
  row->LevelId = level;
  row->RequireXpLevel = xp;
  row->UpgradeCost = cost;
  // The time follows from the level, so level 2 takes 2000 and a test can tell which row a deal
  // was made from.
  row->UpgradeTime = 1000.0 * level;
  return row;
}

// Levels are numbered from 1 in the order of the rows, each given as required experience level and
// cost. For trap 501 the second row is therefore level 2 at a cost of 120.
std::shared_ptr<info::TrapInfo> Trap(int id, std::vector<std::pair<int, int>> rows) {
  auto trap = std::make_shared<info::TrapInfo>();
  trap->AssetTypeId = id;
  int level = 1;
  for (auto [xp, cost] : rows) {
    auto row = std::make_shared<info::TrapLevelInfo>();
    row->LevelId = level++;
    row->RequireXpLevel = xp;
    row->UpgradeCost = cost;
    row->UpgradeTime = 500;
    trap->TrapLevelsInfo.push_back(row);
  }
  return trap;
}

std::shared_ptr<info::SkinInfo> Skin(int id, int cost, bool available) {
  auto skin = std::make_shared<info::SkinInfo>();
  skin->Id = id;
  skin->UpgradeCost = cost;
  skin->Available = available;
  return skin;
}

class ShopRecommendationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws the same in every run.
    utils::Random::Seed(7);
    // At experience level 1 the hero may reach level 2 but not 3, and traps 500 and 503 are still
    // locked. Skin 4 is not available and skin 0 is the one being worn, so neither is offered.
    playerLevels = {HeroRow(1, 1, 0), HeroRow(2, 1, 300), HeroRow(3, 4, 900)};
    traps = {Trap(500, {{2, 150}}), Trap(501, {{1, 0}, {1, 120}, {3, 400}}), Trap(502, {{1, 250}}),
             Trap(503, {{5, 50}})};
    skins = {Skin(0, 0, true), Skin(3, 700, true), Skin(4, 10, false), Skin(5, 60, true)};
    auto spike = std::make_shared<attributes::TrapAttributes>();
    spike->TrapId = 501;
    spike->TrapLvl = 1;
    hero->Traps.push_back(spike);
    hero->SkinId = 0;
  }
  // Passes the tables as pointers to the fixture's own vectors, so later changes to them are seen.
  // Hero and upgrades are copied pointers: after a reset in the fixture, In() has to be called
  // again.
  ShopRecommendationManager::Inputs In() {
    ShopRecommendationManager::Inputs in;
    in.xpLevel = xpLevel;
    in.hero = hero;
    in.upgrades = upgrades;
    in.playerLevels = &playerLevels;
    in.traps = &traps;
    in.skins = &skins;
    return in;
  }
  // Writes a deal as type:asset>level, so "10:501>2" is trap 501 going to level 2. Types are 10
  // for traps, 20 for the hero and 30 for skins.
  static std::vector<std::string> Names(const Deals& deals) {
    std::vector<std::string> names;
    for (const auto& d : deals)
      names.push_back(std::to_string(d->Type) + ":" + std::to_string(d->AssetId) + ">" + std::to_string(d->ToLevel));
    return names;
  }

  std::vector<std::shared_ptr<info::PlayerLevelInfo>> playerLevels;
  std::vector<std::shared_ptr<info::TrapInfo>> traps;
  std::vector<std::shared_ptr<info::SkinInfo>> skins;
  std::shared_ptr<attributes::PlayerAttributes> hero = std::make_shared<attributes::PlayerAttributes>();
  std::shared_ptr<TimeBasedUpgradeManager> upgrades = std::make_shared<TimeBasedUpgradeManager>();
  std::int32_t xpLevel = 1;
};

TEST_F(ShopRecommendationManagerTest, ANewPlayerGetsWhatHisLevelAllows) {
  // Sort mode -1 keeps the order in which deals are collected: the hero, then traps, then skins,
  // the last two in table order.
  auto deals = ShopRecommendationManager::GetRecommendation(In(), -1);
  EXPECT_EQ(Names(deals), (std::vector<std::string>{"20:0>2", "10:501>2", "10:502>1", "30:3>0", "30:5>0"}));
  EXPECT_TRUE(deals[0]->IsUpgrade);
  EXPECT_EQ(deals[0]->Cost, 300);
  EXPECT_EQ(deals[0]->UpgradeTime, 2000);
  EXPECT_TRUE(deals[1]->IsUpgrade);
  // Trap 502 is not owned yet, so its deal is a purchase and leads to level 1.
  EXPECT_FALSE(deals[2]->IsUpgrade);
  EXPECT_EQ(deals[3]->UpgradeTime, 0);
}

TEST_F(ShopRecommendationManagerTest, RunningUpgradesAndLastLevelsGiveNoEntry) {
  auto heroUpgrade = std::make_shared<ShopItemInfo>();
  heroUpgrade->Type = ShopItemInfo::TYPE_PLAYER;
  upgrades->PlayerUpgradeInfo = heroUpgrade;
  auto trapUpgrade = std::make_shared<ShopItemInfo>();
  trapUpgrade->Type = ShopItemInfo::TYPE_TRAP;
  trapUpgrade->AssetId = 502;
  upgrades->Traps.push_back(trapUpgrade);
  auto bought = std::make_shared<attributes::TrapAttributes>();
  // Its level is still 0. Without the running upgrade it would be offered for level 1, so the
  // missing entry is due to the upgrade.
  bought->TrapId = 502;  // bought, first upgrade running
  hero->Traps.push_back(bought);
  auto deals = ShopRecommendationManager::GetRecommendation(In(), -1);
  EXPECT_EQ(Names(deals), (std::vector<std::string>{"10:501>2", "30:3>0", "30:5>0"}));

  upgrades->PlayerUpgradeInfo.reset();
  upgrades->Traps.clear();
  // The hero and both owned traps are now at the last row of their tables, while experience level
  // 9 unlocks traps 500 and 503. Only those two and the skins are left.
  hero->Level = 3;
  hero->Traps[0]->TrapLvl = 3;
  hero->Traps[1]->TrapLvl = 1;
  xpLevel = 9;
  EXPECT_EQ(Names(ShopRecommendationManager::GetRecommendation(In(), -1)),
            (std::vector<std::string>{"10:500>1", "10:503>1", "30:3>0", "30:5>0"}));

  upgrades.reset();
  EXPECT_EQ(Names(ShopRecommendationManager::GetRecommendation(In(), -1)),
            (std::vector<std::string>{"10:500>1", "10:503>1", "30:3>0", "30:5>0"}))
      << "without a timed-upgrade manager no owned trap and no hero is offered";
}

TEST_F(ShopRecommendationManagerTest, SortModes) {
  auto costs = [](const Deals& deals) {
    std::vector<std::int32_t> out;
    for (const auto& d : deals) out.push_back(d->Cost);
    return out;
  };
  // The default order is by rising cost: skin 5, trap 501, trap 502, the hero, then skin 3.
  EXPECT_EQ(costs(ShopRecommendationManager::GetRecommendation(In())),
            (std::vector<std::int32_t>{60, 120, 250, 300, 700}));
  EXPECT_EQ(costs(ShopRecommendationManager::GetRecommendation(In(), ShopRecommendationManager::SortDescending)),
            (std::vector<std::int32_t>{700, 300, 250, 120, 60}));
  // Every call makes new items with new seeds, so the rules below are checked over many different
  // orders.
  for (int round = 0; round < 50; ++round) {
    auto deals = ShopRecommendationManager::GetRecommendation(In(), ShopRecommendationManager::SortRandom);
    ASSERT_TRUE(std::is_sorted(deals.begin(), deals.end(),
                               [](const auto& a, const auto& b) { return a->RandomSeed < b->RandomSeed; }));
    for (std::size_t i = 0; i < deals.size(); ++i) {
      // Skins get 13 added to their draw of 0 to 19, giving 13 to 32, which tends to place them
      // later in the list.
      if (deals[i]->Type == ShopItemInfo::TYPE_SKIN) {
        EXPECT_GE(deals[i]->RandomSeed, 13);
        EXPECT_LT(deals[i]->RandomSeed, 33);
        // The list is sorted by seed, so a deal that is not a skin can follow a skin only if its
        // own seed is at least 13.
        for (std::size_t j = i + 1; j < deals.size(); ++j) {
          if (deals[j]->Type != ShopItemInfo::TYPE_SKIN) {
            EXPECT_GE(deals[j]->RandomSeed, 13);
          }
        }
      } else {
        EXPECT_LT(deals[i]->RandomSeed, 20);
      }
    }
  }
}

TEST_F(ShopRecommendationManagerTest, NothingWithoutAHero) {
  // The tables are still filled, so the missing hero alone empties the list, skins included.
  hero.reset();
  EXPECT_TRUE(ShopRecommendationManager::GetRecommendation(In()).empty());
  EXPECT_TRUE(ShopRecommendationManager::GetRecommendation().empty()) << "no root, no tables";
}

TEST_F(ShopRecommendationManagerTest, TheRootsHeroAndTheGameTablesAreTheDefaultInputs) {
  testing::FakeShopRoot root;
  root.hero = hero;
  root.upgrades = upgrades;
  EXPECT_TRUE(ShopRecommendationManager::GetRecommendation().empty()) << "no tables yet";
  // Building the manager is enough to make it the source of the game tables. It is never passed
  // on, yet the calls below find its rows.
  info::InfoManager tables(info::ParseConfig(""));
  tables.AllPlayerLevelInfo = playerLevels;
  tables.AllTrapInfo = traps;
  tables.SkinsInfo = skins;
  // The root's hero and these tables must lead to the same deals as the explicit inputs at
  // experience level 1.
  EXPECT_EQ(Names(ShopRecommendationManager::GetRecommendation(-1)),
            Names(ShopRecommendationManager::GetRecommendation(In(), -1)));
  // Without the manager the hero and the owned trap 501 drop out, although both could still be
  // upgraded. Buying trap 502 and the skins does not depend on it.
  root.upgrades.reset();
  EXPECT_EQ(Names(ShopRecommendationManager::GetRecommendation(-1)),
            (std::vector<std::string>{"10:502>1", "30:3>0", "30:5>0"}));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
