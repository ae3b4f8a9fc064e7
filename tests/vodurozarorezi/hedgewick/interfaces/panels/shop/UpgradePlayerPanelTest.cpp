// The hero upgrade panel: its states built from the save and the tables (ready, blocked by the
// experience level, upgrading, the last level), the coin purchase, the finish-now and the
// completion with "complete", the finish-now that finds the upgrade over, the trap slots and
// their note, the preview's delay; and the panel as drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace shop_panels_test {
namespace {

using hw::settings::StaticSettings;
using hw::shop::ShopManager;
using panels::upgrades::UpgradePlayerPanel;

// The upgrade state lives in the save and its timer manager, and the panel is built from it.
// Several tests change that state behind an open panel, to check that a tap consults the manager
// and not just the button on display.
class UpgradePlayerPanelTest : public ShopPanelsTest {
 protected:
  std::shared_ptr<UpgradePlayerPanel> Show(std::int32_t referer = 0) {
    ShopManager::ShowUpgradePlayerPanel(referer);
    Seconds(referer > 0 ? 1 : 0.5);
    auto panel = Open<UpgradePlayerPanel>();
    // The listener is added only after the wait, so the counter misses any completion reported
    // while the panel was opening. It is also tied to this one panel; panels opened without Show
    // are not counted.
    if (panel) panel->AddEventListener(UpgradePlayerPanel::COMPLETE, [this](platform::core::Event&) { ++completes; });
    return panel;
  }
  // Levels count from 1, so Row(2) is element 1 and holds the price and time of going from level 1
  // to 2. Row(0) would wrap to an invalid index.
  const hw::info::PlayerLevelInfo& Row(std::size_t level) const { return *Tables().AllPlayerLevelInfo[level - 1]; }
  // Gives an empty string both for a missing button and for one of another class.
  static std::string Price(const UpgradePlayerPanel& panel) {
    if (auto coins = std::dynamic_pointer_cast<hw::interfaces::buttons::UpgradeButton>(panel.ButtonUpgrade()))
      return "coins " + coins->PriceTitle()->Text()->Text();
    if (auto finish = std::dynamic_pointer_cast<hw::interfaces::buttons::FinishNowTimeButton>(panel.ButtonUpgrade()))
      return "diamonds " + finish->PriceTitle()->Text()->Text();
    return "";
  }
  int completes = 0;
};

TEST_F(UpgradePlayerPanelTest, ANewHeroIsOfferedTheNextLevelAtItsPriceWithTheGainsOfTheTable) {
  auto panel = Show();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->Upgrading());
  EXPECT_EQ(panel->ShownLevel(), 1);
  // The star names the level on offer, one above the level shown for the hero.
  EXPECT_EQ(panel->StarText()->Text()->Text(), "2");
  EXPECT_EQ(Price(*panel), "coins " + std::to_string(Row(2).UpgradeCost));
  EXPECT_EQ(Shown(panel->DurationText()), "2m 0s") << "the next row's time";
  EXPECT_EQ(Shown(panel->LevelText()), "Level 1");
  ASSERT_EQ(panel->Attributes().size(), 4u);
  const auto gain = [&](std::size_t i) { return panel->Attributes()[i]->NewPoints()->Text()->Text(); };
  EXPECT_EQ(gain(0), "+" + std::to_string(static_cast<int>(Row(2).Health - Row(1).Health)));
  // Each range is turned into its display number before subtracting, so the gain agrees with the
  // two numbers a player would see; converting the raw difference could round differently.
  EXPECT_EQ(gain(2), "+" + std::to_string(StaticSettings::GetDisplayRangeNumber(Row(2).Range) -
                                          StaticSettings::GetDisplayRangeNumber(Row(1).Range)));
  // One slot open, the second glowing, the note names the level of the second slot's row.
  const auto& slots = panel->SlotIcons();
  EXPECT_FALSE(slots[0]->locked);
  EXPECT_TRUE(slots[1]->locked && slots[1]->Glowing());
  EXPECT_TRUE(slots[4]->locked && !slots[4]->Glowing());
  EXPECT_EQ(Shown(panel->TrapNextUpgradeTitle()),
            "Next trap slot at hero level " + std::to_string(Tables().TrapSlotsInfo[1]->RequirePlayerLevel));
  EXPECT_EQ(panel->Warning(), nullptr);
  // Together with the half second in Show this makes 1.5 s, past the preview's delay of 0.75 s.
  Seconds(1);
  ASSERT_TRUE(panel->Preview().Requested()) << "the preview is loaded after its delay";
  ASSERT_TRUE(RunUntil([&] { return panel->Preview().Hero() != nullptr; })) << "the hero in the skin he wears";
  Seconds(0.5);
  Still(panel->Preview().Hero());
  ExpectLooksLike("upgrade_player_panel");
}

TEST_F(UpgradePlayerPanelTest, ExactCoinsStartTheTimedUpgradeAndTheCountdownShowsItsFinishNowPrice) {
  // Exactly the price, to prove that equal coins are enough.
  SetWallet(Row(2).UpgradeCost, 80);
  auto panel = Show();
  ASSERT_TRUE(panel);
  Tap(panel->ButtonUpgrade()->display);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(save->Shop->TotalCoins, 0) << "committed";
  auto running = save->TimerBasedUpgradeManager->PlayerUpgradeInfo;
  ASSERT_TRUE(running);
  EXPECT_EQ(running->UpgradeTime, static_cast<std::int32_t>(Row(2).UpgradeTime));
  EXPECT_GE(profileSaves, 1);
  EXPECT_TRUE(panel->Upgrading());
  EXPECT_TRUE(panel->Countdown());
  EXPECT_EQ(panel->Title()->Text()->Text(), "Upgrading");
  // The check comes in the same moment as the tap, so the whole upgrade time is still left and
  // sets the price.
  EXPECT_EQ(Price(*panel), "diamonds " + std::to_string(StaticSettings::GetFinishNowPriceFromTime(Row(2).UpgradeTime)));
  EXPECT_FALSE(panel->StarShown());
  Seconds(1);
  ASSERT_TRUE(RunUntil([&] { return panel->Preview().Hero() != nullptr; })) << "the hero in the skin he wears";
  Still(panel->Preview().Hero());
  ExpectLooksLike("upgrade_player_panel_upgrading");
}

TEST_F(UpgradePlayerPanelTest, FinishNowWithExactDiamondsRaisesTheHeroQueuesThePopUpAndReportsComplete) {
  // Starting the upgrade in the manager skips the purchase, so the coins play no part in this
  // test.
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(Row(2).UpgradeTime);
  auto panel = Show();
  ASSERT_TRUE(panel);
  const std::int32_t price = panel->FinishNowPrice();
  // Show let half a second pass, so 500 ms of the upgrade are already gone. If row 2 lasts 120000
  // ms, the price is that of 119500 ms.
  EXPECT_EQ(price, StaticSettings::GetFinishNowPriceFromTime(Row(2).UpgradeTime - 500));
  // The wallet is set only now because the price is not known until the panel has been built; it
  // holds just that sum.
  SetWallet(1200, price);
  Tap(panel->ButtonUpgrade()->display);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(save->PlayerUpgrade->Level, 2u);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(panel->Upgrading());
  EXPECT_EQ(panel->ShownLevel(), 2) << "rebuilt for the following level";
  // The level, the report and the rebuilt panel are checked right after the tap, while the pop-up
  // is given time to open.
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::upgrades::ItemUpgradedPanel>()) << "the hero-upgraded pop-up opens";
}

TEST_F(UpgradePlayerPanelTest, AFinishNowTapAfterTheUpgradeEndedChargesNothingAndShowsTheNextLevel) {
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(Row(2).UpgradeTime);
  auto panel = Show();
  ASSERT_TRUE(panel);
  // Keeps the button alive after the panel drops it, so that it can be tapped a second time below.
  auto staleButton = panel->ButtonUpgrade();
  // The timed upgrade ends on its own check while the panel still shows the finish-now button.
  save->TimerBasedUpgradeManager->UpgradePlayer();
  ASSERT_EQ(save->PlayerUpgrade->Level, 2u);
  // Confirms the starting point: the upgrade is over, but the panel has not been rebuilt.
  EXPECT_EQ(panel->ButtonUpgrade(), staleButton);
  // Taps on the finish-now button still shown, twice.
  staleButton->DispatchEventWith("item_tapped");
  // The first tap finds the upgrade ended, reports it and rebuilds the panel. This second one
  // comes from a button the panel no longer shows and must change nothing, which is why the
  // completion count stays at 1.
  staleButton->DispatchEventWith("item_tapped");
  EXPECT_EQ(Diamonds(), 80) << "nothing is charged";
  EXPECT_EQ(save->PlayerUpgrade->Level, 2u) << "no level is granted";
  EXPECT_FALSE(panel->Upgrading());
  EXPECT_EQ(completes, 1) << "the ended upgrade is reported once";
  // The hero is now at level 2, so the panel offers level 3 at the price of row 3.
  EXPECT_EQ(Price(*panel), "coins " + std::to_string(Row(3).UpgradeCost));
  // And the other way: the panel was built ready, an upgrade started elsewhere.
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(Row(3).UpgradeTime);
  // The panel still shows a coin button, yet an upgrade is running. The tap must find that out,
  // leave the 1200 coins alone and rebuild the panel as upgrading.
  panel->OnButtonTapped();
  EXPECT_EQ(Coins(), 1200) << "no second purchase";
  EXPECT_TRUE(panel->Upgrading());
}

TEST_F(UpgradePlayerPanelTest, BelowTheRequiredLevelTheButtonGivesWayToTheRedMessageButNotWhileUpgrading) {
  save->PlayerUpgrade->Level = 2;
  auto panel = Show();
  ASSERT_TRUE(panel);
  // Guards the table data: a new player has experience level 1, and without a higher requirement
  // in row 3 there would be no message to test.
  ASSERT_GT(Row(3).RequireXpLevel, 1);
  ASSERT_TRUE(panel->Warning());
  EXPECT_EQ(Shown(panel->Warning()), "Reach level " + std::to_string(Row(3).RequireXpLevel) + " to upgrade");
  // The button is hidden, not removed, so the pointer can be used here without a check.
  EXPECT_FALSE(panel->ButtonUpgrade()->visible);
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(Row(3).UpgradeTime);
  // Building again on the same panel needs the clearing first; the warning of the first build must
  // be gone afterwards.
  panel->Clear();
  panel->BuildUpgradePlayerPanel();
  EXPECT_EQ(panel->Warning(), nullptr);
  EXPECT_TRUE(panel->ButtonUpgrade()->visible) << "finish now shows whatever the level";
}

TEST_F(UpgradePlayerPanelTest, DiamondsShortForFinishNowOpenTheResourcesShopAndTheCountdownRunsOn) {
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(Row(2).UpgradeTime);
  // One diamond is short only as long as the finish-now price of row 2 is above 1.
  SetWallet(1200, 1);
  auto panel = Show();
  ASSERT_TRUE(panel);
  Tap(panel->ButtonUpgrade()->display);
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::PurchaseDiamondsPanel>());
  EXPECT_TRUE(panel->Upgrading());
  EXPECT_EQ(Diamonds(), 1);
}

TEST_F(UpgradePlayerPanelTest, TheCountdownsEndRebuildsThePanelAtTheNewLevel) {
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(3000);
  auto panel = Show();
  ASSERT_TRUE(panel);
  // The upgrade takes 3 s and 6.5 s have passed by the end of this wait, so the countdown has run
  // out without a tap.
  Seconds(6);
  EXPECT_EQ(save->PlayerUpgrade->Level, 2u);
  // The completion is reported on this path too, once, just as after a finish-now.
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(panel->Upgrading());
  EXPECT_EQ(panel->ShownLevel(), 2);
}

TEST_F(UpgradePlayerPanelTest, TheLastLevelShowsNoPriceAndReadsNothingPastTheTable) {
  // At this level Row(level + 1) does not exist, so the panel has to do without a price, a button
  // and gains.
  save->PlayerUpgrade->Level = static_cast<std::uint32_t>(Tables().AllPlayerLevelInfo.size());
  auto panel = Show();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->ButtonUpgrade(), nullptr);
  ASSERT_TRUE(panel->Warning());
  EXPECT_EQ(Shown(panel->Warning()), "Maximum level reached");
  for (const auto& row : panel->Attributes()) EXPECT_EQ(row->NewPoints(), nullptr);
}

TEST_F(UpgradePlayerPanelTest, ThePreviewLoadsAfterItsDelayOnceAndNotForAPanelClosedBefore) {
  auto panel = Show();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->Preview().Waiting());
  panel->Close();
  // Two seconds have passed since opening, far beyond the delay, so a request that outlived the
  // closing would show here. The pointer held by the test keeps the closed panel readable.
  Seconds(1.5);
  EXPECT_FALSE(panel->Preview().Requested()) << "closed within 0.75 s: nothing loaded";
  ShopManager::ShowMainShopPanel();
  Seconds(0.5);
  // Show is not used here, because its wait of a full second for a referer would run past the
  // moment to be checked.
  ShopManager::ShowUpgradePlayerPanel(ShopManager::SHOP_MAIN);
  // 0.85 s lies between the usual delay of 0.75 s and the 1 s used from the hub, so it tells the
  // two apart. The further 0.3 s below brings the total to 1.15 s, when the request must have been
  // made.
  Seconds(0.85);
  auto fromHub = Open<UpgradePlayerPanel>();
  ASSERT_TRUE(fromHub);
  EXPECT_FALSE(fromHub->Preview().Requested()) << "opened from the hub it waits 1 s";
  Seconds(0.3);
  EXPECT_TRUE(fromHub->Preview().Requested());
}

}  // namespace
}  // namespace shop_panels_test
