// The shop through the real program: from the home screen's shop button the hub, the hero panel with
// the coin exchange and finish now, the celebration of the upgrade and the row of running
// upgrades; a skin bought and worn in the next match; the after-stage offers with their video;
// and an upgrade that ended while the game was closed, celebrated at the next start.
#include <gtest/gtest.h>

#include "FlowTaps.h"
#include "GameFixture.h"
#include "HomeTaps.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/MainShopPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/RewardsDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinHonrizontalList.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinIcon.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradingNowIcon.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace app_test {
namespace {

namespace hw = vodurozarorezi::hedgewick;
namespace panels = hw::interfaces::panels;

// Drives the whole program by taps and simulated time. The helpers return null when a button or
// panel is missing, so a test has to assert on what it gets before using it.
class ShopGameTest : public GameFixture {
 protected:
  // Searches the open pop-ups from the end of the list, so when two of the same type are open the
  // later entry wins. Gives null when there is no list or no entry casts to T.
  template <class T>
  static std::shared_ptr<T> Open() {
    auto all = vodurozarorezi::popups::PopUpManager::AllPopUp();
    if (!all) return nullptr;
    for (auto it = all->rbegin(); it != all->rend(); ++it)
      if (auto found = std::dynamic_pointer_cast<T>(*it)) return found;
    return nullptr;
  }
  // Polls until a pop-up of type T is open, with 200 as the limit, and keeps the pointer that the
  // condition found. It does not ask for a new one: a T that is already open is returned as it is.
  // On a timeout the result is null, and the 600 ms still pass.
  template <class T>
  std::shared_ptr<T> WaitFor() {
    std::shared_ptr<T> found;
    RunUntil([&] { return (found = Open<T>()) != nullptr; }, 200);
    Run(600);  // its opening
    return found;
  }
  // Asks the shop manager for its hero panel instead of searching the pop-up list, which is why
  // the tests wait for it with RunUntil and not with WaitFor. The cast turns a missing panel into
  // null.
  std::shared_ptr<panels::upgrades::UpgradePlayerPanel> HeroPanel() {
    return std::dynamic_pointer_cast<panels::upgrades::UpgradePlayerPanel>(
        hw::shop::ShopManager::Panel_UpgradePlayer());
  }
  hw::interfaces::homescreen::Homescreen* Home() { return HomeOf(Root()); }
  // Taps the home screen's shop button and waits for the hub.
  std::shared_ptr<panels::MainShopPanel> OpenShop() {
    if (!Home() || !Home()->GetShopButton()) return nullptr;
    // A soft check: a frozen home screen is reported here by name, and the tap is still tried, so
    // the caller's own assertion fails as well.
    EXPECT_FALSE(Home()->Frozen()) << "the home screen is frozen under a pop-up";
    if (!TapDisplay(h, Home()->GetShopButton()->display)) return nullptr;
    return WaitFor<panels::MainShopPanel>();
  }
  // Taps the home screen's hero quick-upgrade icon and waits for the hero panel.
  std::shared_ptr<panels::upgrades::UpgradePlayerPanel> OpenHeroFromHome() {
    if (!Home() || !Home()->PlayerQuickUpgrade()) return nullptr;
    if (!TapDisplay(h, Home()->PlayerQuickUpgrade()->Button()->display)) return nullptr;
    if (!RunUntil([&] { return HeroPanel() != nullptr; }, 200)) return nullptr;
    Run(1000);  // its opening
    return HeroPanel();
  }
  // Entry 1 of the level table is the price of going from level 1, where a fresh hero starts, to
  // level 2.
  std::int32_t NextLevelCost() { return Root().DefaultInfoManager->AllPlayerLevelInfo[1]->UpgradeCost; }
};

TEST_F(ShopGameTest, FromTheShopButtonTheHeroIsUpgradedThroughTheExchangeAndFinishedNow) {
  BootToHome();
  auto& root = Root();
  // Leaves the purse exactly 41 coins short whatever the table says: with a price of 300 it would
  // hold 259. The upgrade tap then has to lead to the exchange.
  root.Shop->SetCoins(NextLevelCost() - 41);
  auto hub = OpenShop();
  ASSERT_TRUE(hub) << "the shop button opens the hub";
  ASSERT_TRUE(TapOn(h, hub->TileButton(panels::MainShopPanel::PLAYER)->display));
  ASSERT_TRUE(RunUntil([&] { return HeroPanel() != nullptr; }, 200));
  Run(1000);
  auto hero = HeroPanel();
  ASSERT_TRUE(hero->ButtonUpgrade());
  ASSERT_TRUE(TapOn(h, hero->ButtonUpgrade()->display));
  auto exchange = WaitFor<panels::ExchangeDiamondsPanel>();
  ASSERT_TRUE(exchange) << "41 coins short";
  EXPECT_EQ(exchange->GoldValue(), 41);
  // The 41 missing coins cost 3 diamonds, so the 80 diamonds of a fresh player become 77 below.
  EXPECT_EQ(exchange->DiamondValue(), 3);
  ASSERT_TRUE(TapOn(h, exchange->PriceButton()->display));
  Run(500);
  // The exchange bought the missing coins and the upgrade ran again with them.
  EXPECT_EQ(root.Shop->TotalCurrentDiamonds, 80 - 3);
  // The purse held the price less 41, the exchange added 41 and the upgrade took the full price,
  // which leaves exactly 0.
  EXPECT_EQ(root.Shop->TotalCurrentCoins, 0);
  EXPECT_EQ(root.Shop->TotalCoins, 0) << "committed by the buy";
  ASSERT_TRUE(root.ShopTimeBasedUpgradeManager->PlayerUpgradeInfo) << "the timed upgrade runs";
  ASSERT_TRUE(RunUntil([&] { return Home() && Home()->UpgradingIcons().size() == 1; }, 100))
      << "the home row shows the running upgrade";
  // Finish now at the price of the time left.
  hero = HeroPanel();
  // The panel was looked up again just above, so the check reads the one now current and not a
  // pointer from before the purchase.
  ASSERT_TRUE(hero && hero->Upgrading());
  // The same button that bought the upgrade finishes it while the timer runs.
  ASSERT_TRUE(TapOn(h, hero->ButtonUpgrade()->display));
  Run(200);
  EXPECT_EQ(root.BrotherUpgrade->Level, 2u);
  // The price follows the time left, so the test fixes bounds and no exact sum: something below 77
  // must remain, and the balance may not go negative.
  EXPECT_LT(root.Shop->TotalCurrentDiamonds, 80 - 3);
  EXPECT_GE(root.Shop->TotalCurrentDiamonds, 0);
  EXPECT_EQ(root.Shop->TotalDiamonds, root.Shop->TotalCurrentDiamonds) << "committed";
  auto celebration = WaitFor<panels::upgrades::ItemUpgradedPanel>();
  ASSERT_TRUE(celebration) << "the hero-upgraded pop-up";
  EXPECT_EQ(celebration->TitleText()->Text()->Text(), "Your hero reached level 2!");
  ASSERT_TRUE(TapOn(h, celebration->CloseButton()->display));
  Run(600);
  EXPECT_FALSE(Open<panels::upgrades::ItemUpgradedPanel>());
  EXPECT_TRUE(Home()->UpgradingIcons().empty()) << "the row follows the timed upgrades";
}

TEST_F(ShopGameTest, ATrapUpgradeShowsItsIconWhoseTapOpensItsPanelAndItsEndIsCelebrated) {
  BootToHome();
  auto& root = Root();
  // A reference into the live hero data, so the level read at the end of the test is the one the
  // finished upgrade has written.
  const auto& traps = root.BrotherUpgrade->Traps;
  ASSERT_FALSE(traps.empty());
  const auto trapId = static_cast<std::int32_t>(traps[0]->TrapId);
  // Starts the timer directly, without the shop or a payment. Its 4000 ms leave time to tap the
  // icon and still find the panel upgrading.
  root.ShopTimeBasedUpgradeManager->AddTrapUpgrade(trapId, 4000);
  ASSERT_TRUE(RunUntil([&] { return Home()->UpgradingIcons().size() == 1; }, 100));
  auto icon = std::dynamic_pointer_cast<panels::upgrades::UpgradingNowIcon>(Home()->UpgradingIcons()[0]);
  ASSERT_TRUE(icon);
  ASSERT_TRUE(TapOn(h, icon->IconArmature()->Display()));
  auto panel = WaitFor<panels::upgrades::UpgradeTrapPanel>();
  ASSERT_TRUE(panel) << "the icon opens its trap's panel";
  EXPECT_EQ(panel->TrapId(), trapId);
  EXPECT_TRUE(panel->Upgrading());
  panel->Close();
  auto celebration = WaitFor<panels::upgrades::ItemUpgradedPanel>();
  // The first wait may run out while the timer is still going. Another 5000 ms is more than the
  // whole 4000 ms timer, so by the second wait the upgrade must have ended.
  if (!celebration) {
    Run(5000);
    celebration = WaitFor<panels::upgrades::ItemUpgradedPanel>();
  }
  ASSERT_TRUE(celebration) << "the end of the timer is celebrated";
  EXPECT_EQ(traps[0]->TrapLvl, 2u);
}

TEST_F(ShopGameTest, ASkinBoughtInTheShopIsWornByTheHeroOfTheNextMatch) {
  BootToHome();
  auto& root = Root();
  // Enough for the skin, with change left over, so the check on the balance can tell the price
  // from an emptied purse.
  root.Shop->SetCoins(5000);
  auto hub = OpenShop();
  ASSERT_TRUE(hub);
  ASSERT_TRUE(TapOn(h, hub->TileButton(panels::MainShopPanel::SKINS)->display));
  auto list = WaitFor<panels::upgrades::UpgradeSkinsPanel>();
  ASSERT_TRUE(list && list->List());
  std::shared_ptr<panels::skins::SkinIcon> tile;
  // Finds the tile by its skin id, so the test does not depend on the order of the list.
  for (const auto& t : list->List()->Tiles())
    if (t->skinInfo->Id == 2) tile = t;
  ASSERT_TRUE(tile);
  // Read from the tile before buying, so a changed price table does not break the test.
  const auto price = tile->skinInfo->UpgradeCost;
  ASSERT_TRUE(TapOn(h, tile));
  auto skin = WaitFor<panels::upgrades::UpgradeSkinPanel>();
  ASSERT_TRUE(skin);
  ASSERT_TRUE(TapOn(h, skin->Button()->display));  // buy
  Run(200);
  EXPECT_EQ(root.Shop->TotalCoins, 5000 - price);
  EXPECT_EQ(root.BrotherUpgrade->SkinId, 2) << "worn at once";
  auto unlocked = WaitFor<panels::upgrades::ItemUpgradedPanel>();
  ASSERT_TRUE(unlocked) << "the skin-unlocked pop-up";
  ASSERT_TRUE(TapOn(h, unlocked->CloseButton()->display));
  Run(600);
  // The panels are closed from the top down. The skins list is closed if it is still open or has
  // come back, because the single player button has to be uncovered for the next tap.
  skin->Close();
  Run(1500);
  if (auto again = Open<panels::upgrades::UpgradeSkinsPanel>()) again->Close();
  Run(1500);
  ASSERT_TRUE(TapSinglePlayer(h, root));
  ASSERT_TRUE(
      RunUntil([] { return hw::app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 200));
  ASSERT_TRUE(TapPlay(h));
  // The stage can exist before its hero does, so both are awaited before the skin is read.
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->MainPlayer(); }, 40000, 5));
  EXPECT_EQ(Stage::getCurrentStage()->MainPlayer()->assetTypeId, 2) << "the hero of the match wears it";
}

TEST_F(ShopGameTest, AfterAMatchTheOffersOpenAndTheirVideoPaysOnlyWhenWatchedToTheEnd) {
  BootToHome();
  auto& root = Root();
  ASSERT_TRUE(TapSinglePlayer(h, root));
  ASSERT_TRUE(
      RunUntil([] { return hw::app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 200));
  ASSERT_TRUE(TapPlay(h));
  ASSERT_TRUE(RunUntil([&] { return root.CurrentStage != nullptr; }, 200));
  // A fatal assertion inside a helper returns from that helper alone. This wrapper makes the test
  // stop too, instead of going on in a match that has not ended.
  ASSERT_NO_FATAL_FAILURE(EndTheMatch());
  auto* vungle = StandIns().AdNetwork("ad_vungle");
  ASSERT_TRUE(RunUntil([&] { return vungle->Panel() != nullptr; }, 4000)) << "the end-of-game video";
  Run(6000);
  vungle->Close();
  // The home screen alone is not enough: the root must also have left its background state after
  // the video before the offers are looked for.
  ASSERT_TRUE(RunUntil([&] { return HomeReady() && !root.IsAppInBackground(); }, 200000, 5));
  auto offers = WaitFor<panels::RewardsDealsPanel>();
  ASSERT_TRUE(offers) << "the after-stage offers";
  EXPECT_FALSE(StandIns().RatePrompt().IsShowing()) << "the rate prompt waits for the offers";
  // Taken after the match, so coins the match itself may have paid do not count towards the reward
  // checked below.
  const std::int32_t coins = root.Shop->TotalCoins;
  // Closed before its end: nothing paid.
  ASSERT_TRUE(TapOn(h, offers->AdArea()->display));
  Run(100);
  ASSERT_EQ(offers->GetAdState(), panels::RewardsDealsPanel::AdState::Waiting) << "the tap asks for a video";
  hw::app::LocalStandIns& ins = StandIns();
  platform::services::local::LocalAdNetwork* network = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Either network may serve the video, so both are polled and the one whose panel is open
        // is kept for the skip.
        for (const auto* name : {"ad_applovin", "ad_vungle"})
          if (auto* n = ins.AdNetwork(name); n && n->Panel()) network = n;
        return network != nullptr;
      },
      400));
  Run(1000);
  // Skipped after about a second. The offer goes back to Ready, not to Paid, so it can be tapped
  // again.
  network->Skip();
  ASSERT_TRUE(RunUntil([&] { return offers->GetAdState() == panels::RewardsDealsPanel::AdState::Ready; }, 400));
  EXPECT_EQ(root.Shop->TotalCoins, coins);
  Run(1500);  // past the root's return from the video
  // Compares the pointers, so a panel that was closed and opened anew would fail here even though
  // it looks the same.
  ASSERT_EQ(Open<panels::RewardsDealsPanel>(), offers)
      << "the return from the video keeps the home screen and the panel";
  EXPECT_TRUE(root.IsRegularAppInBackgroundCycle);
  // Watched to the end: 150 coins.
  Run(1500);
  ASSERT_TRUE(TapOn(h, offers->AdArea()->display));
  Run(100);
  ASSERT_EQ(offers->GetAdState(), panels::RewardsDealsPanel::AdState::Waiting) << "the area takes taps again";
  // The condition below tests this pointer. Left over from the first video it would be true at
  // once, and the test would go on before the second video had opened.
  network = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto* name : {"ad_applovin", "ad_vungle"})
          if (auto* n = ins.AdNetwork(name); n && n->Panel()) network = n;
        return network != nullptr;
      },
      400));
  // Here the video runs for 6000 ms and is ended with Close, where the first was cut off with
  // Skip. That difference decides whether the coins are paid.
  Run(6000);
  network->Close();
  ASSERT_TRUE(RunUntil([&] { return offers->GetAdState() == panels::RewardsDealsPanel::AdState::Paid; }, 400));
  EXPECT_EQ(root.Shop->TotalCoins, coins + 150);
  Run(1000);
  auto received = Open<panels::base::MessageBox>();
  ASSERT_TRUE(received) << "the coins are announced";
  // The announcement is closed before the offers panel that it was opened over.
  received->Close();
  Run(1000);
  offers->Close();
  Run(1000);
  EXPECT_FALSE(Open<panels::RewardsDealsPanel>());
  EXPECT_TRUE(root.IsRegularAppInBackgroundCycle) << "closing marks the cycle regular";
}

TEST_F(ShopGameTest, AnUpgradeThatEndedWhileTheGameWasClosedIsCelebratedAtTheNextStart) {
  BootToHome();
  auto hero = OpenHeroFromHome();
  ASSERT_TRUE(hero) << "the quick-upgrade icon opens the hero panel";
  ASSERT_TRUE(TapOn(h, hero->ButtonUpgrade()->display));
  Run(200);
  auto running = Root().ShopTimeBasedUpgradeManager->PlayerUpgradeInfo;
  ASSERT_TRUE(running);
  // Taken as a plain number while the game still exists, since the wait below happens after it is
  // gone.
  const double length = running->UpgradeTime;
  game.reset();  // the game is closed
  // The clock runs 5 seconds past the end of the timer with no game there to notice it, so the
  // finished upgrade has to be found from the save at the next start.
  Run(length + 5000);
  // Started again on the same device: its save, and a registration when it asks for one.
  const auto asked = backOffice.registrations.size();
  game = std::make_unique<hw::app::LocalApp>(h.App(), ".", folder / "analytics.jsonl", SkipStageTutorial);
  // The restarted game may ask for a registration or go straight home. Counting from the number of
  // requests before the start keeps the first run's registration from being taken for a new one.
  ASSERT_TRUE(RunUntil([&] { return backOffice.registrations.size() > asked || HomeReady(); }, 200000, 5));
  if (backOffice.registrations.size() > asked) backOffice.AnswerRegistration(true);
  ASSERT_TRUE(RunUntil([&] { return HomeReady(); }, 200000, 5));
  std::shared_ptr<panels::upgrades::ItemUpgradedPanel> celebration;
  ASSERT_TRUE(RunUntil([&] { return (celebration = Open<panels::upgrades::ItemUpgradedPanel>()) != nullptr; }, 100))
      << "celebrated once the home screen is up";
  // The root is asked for again, because the one from before the restart was destroyed with the
  // first game.
  EXPECT_EQ(Root().BrotherUpgrade->Level, 2u);
  EXPECT_EQ(celebration->TitleText()->Text()->Text(), "Your hero reached level 2!");
}

}  // namespace
}  // namespace app_test
