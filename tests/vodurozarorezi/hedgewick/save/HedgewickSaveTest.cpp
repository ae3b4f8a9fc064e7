/*
 * Checks the game's save record in memory: how Create fills it, how it survives an AMF3 round
 * trip, and how its trap helpers answer. The root is a static instance shared by the whole
 * process, so a test that needs one registers a FakeRoot of its own and the fixture unregisters it
 * afterwards. Create(true) builds fresh parts for the save, while Create() takes over the parts of
 * the registered root by pointer. The last test leaves the save aside and asks a trap directly
 * whether it is available, which also depends on the root.
 */
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"

namespace vodurozarorezi::hedgewick::save {
namespace {

// Hands out the same shared pointers on every call, so a test can tell by identity whether a save
// holds the root's parts or parts of its own. The fields are public so that a test can change or
// drop one part while the root stays registered.
class FakeRoot : public IGameRoot {
 public:
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const override { return shop; }
  std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const override { return hero; }
  std::shared_ptr<settings::GameSettings> Settings() const override { return settings; }
  std::shared_ptr<shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const override { return upgrades; }

  // The leading :: is needed: inside this namespace a plain shop:: finds hedgewick::shop, where
  // TimeBasedUpgradeManager lives, and not the namespace of this ShopManager.
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
  std::shared_ptr<attributes::PlayerAttributes> hero = std::make_shared<attributes::PlayerAttributes>();
  std::shared_ptr<settings::GameSettings> settings = std::make_shared<settings::GameSettings>();
  std::shared_ptr<shop::TimeBasedUpgradeManager> upgrades = std::make_shared<shop::TimeBasedUpgradeManager>();
};

class HedgewickSaveTest : public ::testing::Test {
 protected:
  // Runs before every test, so the registration must stand being repeated within one process.
  void SetUp() override { aliases::ClassAliasTable::RegisterAllClasses(); }
  // The roots are locals of the test bodies, so the registered pointer must not be carried into
  // the next test.
  void TearDown() override { IGameRoot::SetInstance(nullptr); }
};

TEST_F(HedgewickSaveTest, ANewSaveOwnsTrap501AndTheDefaultLineUp) {
  auto save = HedgewickSave::Create(true);
  ASSERT_NE(save->Shop, nullptr);
  ASSERT_NE(save->Settings, nullptr);
  ASSERT_NE(save->TimerBasedUpgradeManager, nullptr);
  ASSERT_EQ(save->PlayerUpgrade->Traps.size(), 1u);
  EXPECT_EQ(save->PlayerUpgrade->Traps[0]->TrapId, 501u);
  EXPECT_EQ(save->PlayerUpgrade->Traps[0]->TrapLvl, 1u);
  // The line-up has five slots and 0 marks an empty one, so only the first slot is filled.
  EXPECT_EQ(save->PlayerUpgrade->TrapsLineUp, (std::vector<std::int32_t>{501, 0, 0, 0, 0}));
  EXPECT_EQ(save->SelectedSeason, 0);
  EXPECT_EQ(save->BestScore, 0);
  EXPECT_EQ(save->Last24HoursGiftRedeemTime, 0);
  EXPECT_TRUE(save->Settings->ShowGameTutorial);
}

TEST_F(HedgewickSaveTest, TheFreshSaveOfReadinessHoldsTheRootsOwnParts) {
  FakeRoot root;
  IGameRoot::SetInstance(&root);
  // Adding changes the current total and saving brings the stored total level with it, which is
  // why both read 1200 and 80 below.
  root.shop->AddCoins(1200);
  root.shop->AddDiamonds(80);
  root.shop->SaveCoins();
  root.shop->SaveDiamonds();
  auto save = HedgewickSave::Create();
  EXPECT_EQ(save->Shop, root.shop);
  EXPECT_EQ(save->PlayerUpgrade, root.hero);
  EXPECT_EQ(save->Settings, root.settings);
  EXPECT_EQ(save->TimerBasedUpgradeManager, root.upgrades);
  EXPECT_EQ(root.hero->Traps.size(), 1u) << "the root's hero got trap 501";
  EXPECT_EQ(save->Shop->TotalCoins, 1200);
  EXPECT_EQ(save->Shop->TotalCurrentCoins, 1200);
  EXPECT_EQ(save->Shop->TotalDiamonds, 80);
  EXPECT_EQ(save->Shop->TotalCurrentDiamonds, 80);

  IGameRoot::SetInstance(nullptr);
  auto empty = HedgewickSave::Create();
  EXPECT_EQ(empty->Shop, nullptr) << "without a root the parts stay null";
  EXPECT_EQ(empty->PlayerUpgrade, nullptr);
}

TEST_F(HedgewickSaveTest, ReadingBackReplacesEveryMemberAndBindsNothing) {
  FakeRoot root;
  root.hero->Traps.clear();
  IGameRoot::SetInstance(&root);
  auto save = HedgewickSave::Create(true);
  // Create(true) put trap 501 in this list. It is emptied so that a trap added by the decoder on
  // its own would show up in the result.
  save->PlayerUpgrade->Traps.clear();
  save->PlayerUpgrade->Level = 4;
  save->PlayerUpgrade->PurchasedSkins = {0, 3};
  save->SelectedSeason = 7;
  save->BestScore = 12.5;
  save->Settings->Lang = "de";
  auto back =
      platform::codec::DecodeAmf3Record<HedgewickSave>(platform::codec::EncodeAmf3(platform::codec::AmfValue(save)));
  ASSERT_TRUE(back);
  const auto& read = *back.Value();
  // These two would fail if decoding took its parts from the registered root, as Create() does.
  EXPECT_NE(read.Shop, root.shop);
  EXPECT_NE(read.PlayerUpgrade, root.hero);
  EXPECT_TRUE(read.PlayerUpgrade->Traps.empty()) << "a stored empty trap list stays empty";
  EXPECT_TRUE(root.hero->Traps.empty()) << "decoding leaves the root's hero alone";
  EXPECT_EQ(read.PlayerUpgrade->Level, 4u);
  EXPECT_EQ(read.PlayerUpgrade->PurchasedSkins, (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(read.SelectedSeason, 7);
  EXPECT_EQ(read.BestScore, 12.5);
  EXPECT_EQ(read.Settings->Lang, "de");
}

// RepairTraps acts only when the owned list is empty and the line-up names a trap. It then adds
// one trap for each distinct non-zero id, in line-up order, and reports whether it changed
// anything.
TEST_F(HedgewickSaveTest, ASaveThatLostItsTrapsGetsBackThoseOfItsLineUp) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> owned;
    std::vector<std::int32_t> lineUp;
    bool repaired;
    std::vector<std::uint32_t> after;
  };
  // In the second case the slots 501, 503, 0, 501, 0 give 501 and 503: zeros are skipped and the
  // repeated 501 is added once. In the third case the line-up names 501, but owning 502 is enough
  // to leave the list alone.
  for (const Case& c : {Case{"lost", {}, {501, 0, 0, 0, 0}, true, {501}},
                        Case{"lost, two named", {}, {501, 503, 0, 501, 0}, true, {501, 503}},
                        Case{"owns traps", {502}, {501, 0, 0, 0, 0}, false, {502}},
                        Case{"nothing named", {}, {0, 0, 0, 0, 0}, false, {}}}) {
    HedgewickSave stored;
    stored.PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
    for (auto id : c.owned) {
      auto trap = std::make_shared<attributes::TrapAttributes>();
      trap->TrapId = id;
      trap->TrapLvl = 3;
      stored.PlayerUpgrade->Traps.push_back(trap);
    }
    stored.PlayerUpgrade->TrapsLineUp = c.lineUp;
    EXPECT_EQ(stored.RepairTraps(), c.repaired) << c.name;
    std::vector<std::uint32_t> after;
    for (const auto& trap : stored.PlayerUpgrade->Traps) after.push_back(trap->TrapId);
    EXPECT_EQ(after, c.after) << c.name;
    // Both repaired cases name 501. A trap that is given back starts at level 1, whatever level it
    // had before the loss.
    if (c.repaired) {
      EXPECT_EQ(stored.GetTrapLevel(501), 1) << c.name;
    }
  }
}

TEST_F(HedgewickSaveTest, TrapLevels) {
  auto save = HedgewickSave::Create(true);
  auto bought = std::make_shared<attributes::TrapAttributes>();
  // The level keeps its default of 0, which means owned but without a level yet; -1 below means
  // not owned, or no hero at all.
  bought->TrapId = 503;
  save->PlayerUpgrade->Traps.push_back(bought);
  EXPECT_EQ(save->GetTrapLevel(501), 1);
  EXPECT_EQ(save->GetTrapLevel(503), 0);
  EXPECT_EQ(save->GetTrapLevel(508), -1);
  save->PlayerUpgrade.reset();
  EXPECT_EQ(save->GetTrapLevel(501), -1);
}

TEST_F(HedgewickSaveTest, TrapsAreAvailableOnlyWhileTheRootHasAnIdleManager) {
  attributes::TrapAttributes trap;
  trap.TrapId = 502;
  EXPECT_FALSE(trap.IsAvailable()) << "no root";
  FakeRoot root;
  IGameRoot::SetInstance(&root);
  EXPECT_TRUE(trap.IsAvailable());
  auto running = std::make_shared<shop::ShopItemInfo>();
  running->Type = shop::ShopItemInfo::TYPE_TRAP;
  running->AssetId = 502;
  root.upgrades->Traps.push_back(running);
  EXPECT_FALSE(trap.IsAvailable());
  // The root itself stays registered here, so a missing manager alone is enough to make the trap
  // unavailable.
  root.upgrades.reset();
  EXPECT_FALSE(trap.IsAvailable()) << "the root dropped its timed-upgrade manager";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::save
