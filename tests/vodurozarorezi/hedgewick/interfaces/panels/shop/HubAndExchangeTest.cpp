// The shop hub's tiles and the coin exchange: the price of the missing coins, the exchange that
// the navigator carries out on "completed", the resources shop when diamonds are short, and the
// buy that runs again after an exchange; and the two panels as drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/MainShopPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopManager;
using panels::ExchangeDiamondsPanel;
using panels::MainShopPanel;

// These tests ask ShopManager for a panel, let the clock run so that it opens, fetch it with Open
// and tap its real buttons. Outcomes are read from the save's wallet and from the list of open
// pop-ups, the two pieces of state that the panels share. A wallet has to be set before the tap
// that spends it, and time has to pass after each request or tap before its result is checked.
class HubAndExchangeTest : public ShopPanelsTest {
 protected:
  // Null when no exchange stands open after half a second, so callers assert on the result before
  // using it.
  std::shared_ptr<ExchangeDiamondsPanel> Exchange(std::int32_t coinsMissing) {
    ShopManager::ShowCoinsToDiamondExchangePanel(coinsMissing);
    Seconds(0.5);
    return Open<ExchangeDiamondsPanel>();
  }
};

TEST_F(HubAndExchangeTest, EachTileOpensItsPanelInPlaceOfTheHubAndClosingItBringsTheHubBack) {
  const std::vector<std::pair<MainShopPanel::Tile, ShopPanelKind>> tiles = {
      {MainShopPanel::TRAPS, ShopPanelKind::UpgradeTraps},
      {MainShopPanel::PLAYER, ShopPanelKind::UpgradePlayer},
      {MainShopPanel::SKINS, ShopPanelKind::UpgradeSkins},
      {MainShopPanel::DEALS, ShopPanelKind::ShopDeals},
      {MainShopPanel::RESOURCES, ShopPanelKind::PurchaseDiamonds}};
  // Each pass has to end with the hub closed as well, so that the next request starts from an
  // empty screen.
  for (const auto& [tile, kind] : tiles) {
    ShopManager::ShowMainShopPanel();
    Seconds(0.5);
    auto hub = Open<MainShopPanel>();
    ASSERT_TRUE(hub);
    Tap(hub->TileButton(tile)->display);
    Seconds(1);
    EXPECT_FALSE(Open<MainShopPanel>()) << "the hub closes for the panel it opens";
    ASSERT_TRUE(ShopManager::IsOpen(kind)) << static_cast<int>(kind);
    // The last pop-up in the list is the one the tile has just opened. The cast to IShopPanel
    // gives access to Close without naming the five panel types.
    auto target =
        std::dynamic_pointer_cast<hw::shop::IShopPanel>(vodurozarorezi::popups::PopUpManager::AllPopUp()->back());
    ASSERT_TRUE(target);
    target->Close();
    Seconds(1);
    ASSERT_TRUE(Open<MainShopPanel>()) << "closing the target reopens the hub";
    Open<MainShopPanel>()->Close();
    Seconds(1);
    EXPECT_FALSE(Open<MainShopPanel>()) << "closing the hub reopens nothing";
  }
}

TEST_F(HubAndExchangeTest, TheMissingCoinsCostOneDiamondPerTwentyRoundedUp) {
  // The pairs sit on both sides of the steps: 20 coins are one full block and cost 1, while 21
  // start a second block and cost 2.
  for (const auto& [coins, diamonds] : std::vector<std::pair<int, int>>{{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}}) {
    auto exchange = Exchange(coins);
    ASSERT_TRUE(exchange) << coins;
    EXPECT_EQ(exchange->GoldValue(), coins);
    EXPECT_EQ(exchange->DiamondValue(), diamonds) << coins;
    EXPECT_EQ(exchange->PriceButton()->PriceTitle()->Text()->Text(), std::to_string(diamonds));
    exchange->Close();
    // The old exchange must be gone before the next pass, because a request made while one is open
    // keeps the first offer.
    Seconds(1);
  }
}

TEST_F(HubAndExchangeTest, ExactDiamondsBuyTheCoinsWithoutTellingTheCounterAndCloseTheExchange) {
  // 41 missing coins cost 3 diamonds, the whole holding, so this is the boundary where the
  // exchange is still affordable.
  SetWallet(10, 3);
  int exchanged = 0;
  // The listener holds a reference to a local counter. TearDown removes all of ShopManager's
  // listeners, so none is left to write to it in a later test.
  ShopManager::addEventListener(hw::events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED,
                                [&](platform::core::Event&) { ++exchanged; });
  auto exchange = Exchange(41);
  ASSERT_TRUE(exchange);
  ExpectLooksLike("exchange_panel");
  Tap(exchange->PriceButton()->display);
  Seconds(1);
  EXPECT_EQ(Coins(), 51);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(coinEvents, 0) << "the exchange does not tell the coin counter";
  EXPECT_EQ(exchanged, 1);
  // The exchange raises only the current total, 10 + 41 = 51. TotalCoins keeps its old value until
  // a buy commits.
  EXPECT_EQ(save->Shop->TotalCoins, 10) << "nothing is committed by the exchange itself";
  EXPECT_FALSE(Open<ExchangeDiamondsPanel>());
}

TEST_F(HubAndExchangeTest, ShortDiamondsOpenTheResourcesShopOverTheExchangeWhichStays) {
  // The price is 3 diamonds, so the wallet is short by just one.
  SetWallet(10, 2);
  auto exchange = Exchange(41);
  ASSERT_TRUE(exchange);
  Tap(exchange->PriceButton()->display);
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::PurchaseDiamondsPanel>());
  EXPECT_TRUE(Open<ExchangeDiamondsPanel>());
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Diamonds(), 2);
  // An offer for 500 coins would show 500, so the 41 read next proves that the open panel was
  // neither replaced nor updated.
  ShopManager::ShowCoinsToDiamondExchangePanel(500);
  EXPECT_EQ(Open<ExchangeDiamondsPanel>()->GoldValue(), 41) << "a second request leaves the first offer";
}

TEST_F(HubAndExchangeTest, ClosingTheExchangeChangesNothingAndBuysNothing) {
  SetWallet(100, 80);
  ShopManager::ShowUpgradePlayerPanel();
  Seconds(0.5);
  auto hero = Open<panels::upgrades::UpgradePlayerPanel>();
  ASSERT_TRUE(hero);
  hero->OnButtonTapped();  // 150 coins asked, 100 held
  Seconds(0.5);
  auto exchange = Open<ExchangeDiamondsPanel>();
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->GoldValue(), 50);
  exchange->Close();
  Seconds(1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Diamonds(), 80);
  // The upgrade info is set once a hero upgrade is running, so an empty one shows that closing did
  // not start the buy.
  EXPECT_FALSE(save->TimerBasedUpgradeManager->PlayerUpgradeInfo) << "no buy runs again";
  EXPECT_TRUE(Open<panels::upgrades::UpgradePlayerPanel>()) << "the buying panel stays under it";
}

TEST_F(HubAndExchangeTest, AfterAnExchangeTheBuyRunsAgainAndPaysWithTheCoinsItBrought) {
  // The upgrade costs 150 coins, so 50 are missing. 50 / 20 = 2.5 rounds up to 3 diamonds, which
  // the 80 held cover.
  SetWallet(100, 80);
  ShopManager::ShowUpgradePlayerPanel();
  Seconds(0.5);
  auto hero = Open<panels::upgrades::UpgradePlayerPanel>();
  ASSERT_TRUE(hero);
  Tap(hero->ButtonUpgrade()->display);
  Seconds(0.5);
  auto exchange = Open<ExchangeDiamondsPanel>();
  ASSERT_TRUE(exchange);
  Tap(exchange->PriceButton()->display);
  // This second has to cover the closing of the exchange as well as the buy that follows from it.
  Seconds(1);
  EXPECT_EQ(Diamonds(), 77) << "50 coins for 3 diamonds";
  // 100 held + 50 exchanged - 150 paid = 0.
  EXPECT_EQ(Coins(), 0) << "the upgrade took the 150 coins";
  EXPECT_EQ(save->Shop->TotalCoins, 0) << "and committed them";
  // The exchange raises no coin event of its own, so an event counted here comes from the buy.
  EXPECT_GE(coinEvents, 1) << "the buy tells the counter";
  EXPECT_TRUE(save->TimerBasedUpgradeManager->PlayerUpgradeInfo);
}

TEST_F(HubAndExchangeTest, TheHubLooksAsExpected) {
  ShopManager::ShowMainShopPanel();
  Seconds(1);
  ASSERT_TRUE(Open<MainShopPanel>());
  ExpectLooksLike("main_shop_panel");
}

}  // namespace
}  // namespace shop_panels_test
