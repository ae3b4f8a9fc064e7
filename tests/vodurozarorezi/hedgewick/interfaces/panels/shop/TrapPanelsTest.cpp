// The trap list's tiles chosen from the save and the tables, and the trap panel: unlock, upgrade,
// finish-now (also after the upgrade ended), the experience requirement and the last level; and
// both panels as drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapActionType.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapsPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopManager;
using panels::traps::TrapActionType;
using panels::upgrades::UpgradeTrapPanel;
using panels::upgrades::UpgradeTrapsPanel;

// Tests arrange the save, open a list or a single trap panel through the shop, and compare what is
// shown with rows of the tables, so that most expected numbers follow the tables when these are
// retuned.
class TrapPanelsTest : public ShopPanelsTest {
 protected:
  std::shared_ptr<UpgradeTrapsPanel> ShowList() {
    ShopManager::ShowUpgradeTrapsPanel();
    Seconds(0.5);
    return Open<UpgradeTrapsPanel>();
  }
  std::shared_ptr<UpgradeTrapPanel> ShowTrap(std::uint32_t id, std::int32_t action) {
    ShopManager::ShowUpgradeTrapPanel(id, action);
    Seconds(0.5);
    return Open<UpgradeTrapPanel>();
  }
  // Levels count from 1 here while the vector counts from 0: Row(500, 2) reads element 1. Level 0
  // must not be passed, as the unsigned subtraction would wrap to a huge index.
  const hw::info::TrapLevelInfo& Row(std::int32_t id, std::size_t level) const {
    return *Tables().GetTrapInfoById(id, false)->TrapLevelsInfo[level - 1];
  }
  // Turns a button into one comparable string, with the currency taken from the button's class and
  // the amount from its title. A button of another class reads "select". A null pointer passes
  // both casts as null and ends as an empty string.
  static std::string Price(const std::shared_ptr<vodurozarorezi::armature::ArmatureButton>& button) {
    if (auto coins = std::dynamic_pointer_cast<hw::interfaces::buttons::UpgradeButton>(button))
      return "coins " + coins->PriceTitle()->Text()->Text();
    if (auto finish = std::dynamic_pointer_cast<hw::interfaces::buttons::FinishNowTimeButton>(button))
      return "diamonds " + finish->PriceTitle()->Text()->Text();
    return button ? "select" : "";
  }
};

TEST_F(TrapPanelsTest, ANewSaveListsEveryTrapWithItsActionLevelPriceAndNoteFromTheTables) {
  auto list = ShowList();
  ASSERT_TRUE(list);
  const auto& tiles = list->List()->Tiles();
  // This has to be an ASSERT, because the loop uses the tile index to read the trap table as well.
  ASSERT_EQ(tiles.size(), Tables().AllTrapInfo.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& trap = *Tables().AllTrapInfo[i];
    const auto& tile = *tiles[i];
    EXPECT_EQ(tile.trapId, trap.AssetTypeId) << "the tables' order";
    // Trap 501 is the one a new save already owns, at level 1, so its tile offers level 2 from
    // element 1. The others are not owned: they show level -1 and the unlock price from element 0.
    const auto& row = *trap.TrapLevelsInfo[trap.AssetTypeId == 501 ? 1 : 0];
    EXPECT_EQ(tile.actionType, trap.AssetTypeId == 501 ? TrapActionType::UPGRADE : TrapActionType::BUY);
    EXPECT_EQ(tile.level, trap.AssetTypeId == 501 ? 1 : -1);
    EXPECT_EQ(Price(tile.Button()), "coins " + std::to_string(row.UpgradeCost)) << trap.AssetTypeId;
    // The note shows only where the player's experience level 1 is below the requirement.
    EXPECT_EQ(tile.Note() != nullptr, row.RequireXpLevel > 1) << trap.AssetTypeId;
  }
  // These two lines count on trap 501 standing first in the tables and on a trap not yet owned
  // coming second.
  EXPECT_EQ(Shown(tiles[0]->LevelLine()->Title().get()), "Lvl 1");
  EXPECT_EQ(Shown(tiles[1]->LevelLine()->Title().get()), "Locked");
  ExpectLooksLike("upgrade_traps_panel");
}

TEST_F(TrapPanelsTest, ARunningUpgradeShowsTheLevelReachedAndACountdownThatGivesWayToTheButton) {
  root->introOver = false;  // the unlocked pop-up waits in its queue
  Own(500, 0);
  // The time is in milliseconds, so this upgrade to level 1 lasts 3 s and is still running when
  // the list opens after half a second.
  save->TimerBasedUpgradeManager->AddTrapUpgrade(500, 3000);
  save->PlayerUpgrade->Traps.push_back(nullptr);  // a damaged record is passed over
  // As levels count from 1, the number of rows is also the last level.
  Own(502, static_cast<std::uint32_t>(Tables().GetTrapInfoById(502, false)->TrapLevelsInfo.size()));
  auto list = ShowList();
  ASSERT_TRUE(list);
  std::shared_ptr<panels::traps::TrapIcon> wall, darts;
  for (const auto& tile : list->List()->Tiles()) {
    if (tile->trapId == 500) wall = tile;
    if (tile->trapId == 502) darts = tile;
  }
  ASSERT_TRUE(wall && darts);
  EXPECT_EQ(wall->level, 1) << "the level being reached";
  EXPECT_TRUE(wall->Countdown());
  // The button already carries the price of level 2, the step after the one now running, although
  // the countdown is what the tile shows.
  EXPECT_EQ(Price(wall->Button()), "coins " + std::to_string(Row(500, 2).UpgradeCost));
  EXPECT_EQ(Price(darts->Button()), "select") << "the last level";
  EXPECT_EQ(darts->actionType, TrapActionType::UPGRADE) << "passed on as an upgrade";
  // With the half second spent in ShowList, 6.5 s have passed by now, well beyond the 3 s of the
  // upgrade.
  Seconds(6);
  // The button object exists during the countdown too, so only its having a parent tells that it
  // was put on display.
  EXPECT_NE(wall->Button()->Parent(), nullptr) << "the button replaces the finished countdown";
  ScrollTo(*list->List()->GetScrollContainer(), *darts);
  Tap(darts->TileArmature()->Display());
  Seconds(1);
  auto trapPanel = Open<UpgradeTrapPanel>();
  ASSERT_TRUE(trapPanel);
  EXPECT_EQ(trapPanel->TrapId(), 502);
  EXPECT_EQ(trapPanel->ActionType(), TrapActionType::UPGRADE);
}

TEST_F(TrapPanelsTest, UnlockWithExactCoinsOwnsTheTrapAtLevelZeroAndCountsDownToLevelOne) {
  SetWallet(Row(500, 1).UpgradeCost, 80);
  auto panel = ShowTrap(500, TrapActionType::BUY);
  ASSERT_TRUE(panel);
  EXPECT_EQ(Shown(panel->Title()), "Unlock trap");
  EXPECT_EQ(Shown(panel->EnergyText()), std::to_string(Tables().GetTrapInfoById(500, false)->EnergyCost));
  // The picture is taken before the tap, which rebuilds the panel with another title and button.
  ExpectLooksLike("upgrade_trap_panel_unlock");
  Tap(panel->Button()->display);
  EXPECT_EQ(Coins(), 0);
  auto owned = save->PlayerUpgrade->GetTrap(500);
  ASSERT_TRUE(owned);
  // The unlock records the trap at once, but at level 0; level 1 comes only when the timer ends.
  EXPECT_EQ(owned->TrapLvl, 0u);
  EXPECT_TRUE(panel->Upgrading());
  EXPECT_EQ(Shown(panel->Title()), "Upgrading");
  // No time has passed since the tap, so the price is worked out from the full upgrade time.
  EXPECT_EQ(
      Price(panel->Button()),
      "diamonds " + std::to_string(hw::settings::StaticSettings::GetFinishNowPriceFromTime(Row(500, 1).UpgradeTime)));
  // Row 0's values with the gains of row 1.
  ASSERT_EQ(panel->Attributes().size(), 4u);
  EXPECT_EQ(Shown(panel->Attributes()[0]->CurrentPoints().get()), std::to_string(static_cast<int>(Row(500, 1).Health)));
  // The difference is taken first and its fraction dropped afterwards: a rise from 100 to 120.5
  // reads "+20".
  EXPECT_EQ(Shown(panel->Attributes()[0]->NewPoints().get()),
            "+" + std::to_string(static_cast<int>(Row(500, 2).Health - Row(500, 1).Health)));
  Seconds(1);
  ExpectLooksLike("upgrade_trap_panel_upgrading");
}

TEST_F(TrapPanelsTest, TheCooldownGainIsAFallInSecondsAndAZeroValueReadsNotAvailable) {
  auto panel = ShowTrap(501, TrapActionType::UPGRADE);
  ASSERT_TRUE(panel);
  const auto& rows = panel->Attributes();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Shown(rows[0]->CurrentPoints().get()), "N/A") << "spikes have no health";
  // The tables hold the cooldown in milliseconds. A shorter cooldown is the improvement, so the
  // gain is negative: 2000 falling to 1750 gives -0.25.
  const double fall = (Row(501, 2).Cooldown - Row(501, 1).Cooldown) / 1000;
  EXPECT_LT(fall, 0);
  // The sign is written by hand in front of a positive number rounded to one decimal: -0.25
  // becomes 2.5, then 3 after adding 0.5 and taking the floor, and reads "-0.3".
  EXPECT_EQ(Shown(rows[3]->NewPoints().get()),
            "-" + hw::interfaces::components::WidgetText::Number(std::floor(-fall * 10 + 0.5) / 10));
}

TEST_F(TrapPanelsTest, FinishNowPaysTheBuildsPriceOnceAndFindsAnEndedUpgradeFree) {
  save->TimerBasedUpgradeManager->AddTrapUpgrade(501, Row(501, 2).UpgradeTime);
  auto panel = ShowTrap(501, TrapActionType::UPGRADE);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Level(), 2);
  // The price is kept before the tap, because the tap ends the upgrade and rebuilds the panel.
  const std::int32_t price = panel->FinishNowPrice();
  // Holding the pointer keeps the replaced button alive, so that a late tap event can still be
  // sent to it.
  auto stale = panel->Button();
  Tap(panel->Button()->display);
  EXPECT_EQ(Diamonds(), 80 - price);
  EXPECT_EQ(save->PlayerUpgrade->GetTrap(501)->TrapLvl, 2u);
  stale->DispatchEventWith("item_tapped");
  EXPECT_EQ(Diamonds(), 80 - price) << "the old button pays nothing more";
  // A second upgrade ends on its own while the panel shows its finish-now button.
  save->TimerBasedUpgradeManager->AddTrapUpgrade(501, Row(501, 3).UpgradeTime);
  // The new upgrade was added directly to the manager, so the panel is cleared and built again by
  // hand to show it.
  panel->Clear();
  panel->BuildUpgradeTrapPanel(501, TrapActionType::UPGRADE);
  ASSERT_TRUE(panel->Upgrading());
  // Ends the upgrade and raises the trap to level 3 without going through the panel, whose button
  // is now out of date.
  save->TimerBasedUpgradeManager->ExpressUpgrade(501);
  panel->OnButtonTapped();
  EXPECT_EQ(Diamonds(), 80 - price) << "nothing is charged";
  // Level 3 was already reached through the manager; a 4 would mean that the tap had granted a
  // level of its own.
  EXPECT_EQ(save->PlayerUpgrade->GetTrap(501)->TrapLvl, 3u) << "no level is granted";
  EXPECT_FALSE(panel->Upgrading());
}

TEST_F(TrapPanelsTest, ShortDiamondsOpenTheResourcesShopAndBelowTheLevelTheButtonGivesWayToTheMessage) {
  save->TimerBasedUpgradeManager->AddTrapUpgrade(501, Row(501, 2).UpgradeTime);
  SetWallet(1200, 0);
  auto panel = ShowTrap(501, TrapActionType::UPGRADE);
  ASSERT_TRUE(panel);
  Tap(panel->Button()->display);
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::PurchaseDiamondsPanel>());
  EXPECT_TRUE(panel->Upgrading());
  // Both panels are closed and given a second to go, so that the next lookup by type finds the
  // panel of trap 503 and not this one.
  Open<panels::PurchaseDiamondsPanel>()->Close();
  panel->Close();
  Seconds(1);
  // Scarecrow's first row asks for a higher experience level than a new player has.
  ASSERT_GT(Row(503, 1).RequireXpLevel, 1);
  auto locked = ShowTrap(503, TrapActionType::BUY);
  ASSERT_TRUE(locked);
  // The button is built but hidden, so Button() is not null here, unlike at the last level.
  EXPECT_FALSE(locked->Button()->visible);
  EXPECT_EQ(Shown(locked->Warning()), "Reach level " + std::to_string(Row(503, 1).RequireXpLevel) + " to upgrade");
}

TEST_F(TrapPanelsTest, TheLastLevelShowsItselfAsTitleAndMessageWithoutPriceOrDuration) {
  const auto rows = Tables().GetTrapInfoById(501, false)->TrapLevelsInfo.size();
  // Trap 501 can be raised directly because a new save already has a record for it.
  save->PlayerUpgrade->GetTrap(501)->TrapLvl = static_cast<std::uint32_t>(rows);
  auto panel = ShowTrap(501, TrapActionType::UPGRADE);
  ASSERT_TRUE(panel);
  EXPECT_EQ(Shown(panel->Title()), "Maximum level reached");
  EXPECT_EQ(Shown(panel->StarText()), std::to_string(rows));
  EXPECT_EQ(Shown(panel->Warning()), "Maximum level reached");
  EXPECT_EQ(panel->Button(), nullptr);
  EXPECT_EQ(panel->DurationText(), nullptr);
  // The attribute rows stay, but with no following level in the table they have no gain to show.
  for (const auto& row : panel->Attributes()) EXPECT_EQ(row->NewPoints(), nullptr);
}

}  // namespace
}  // namespace shop_panels_test
