/*
 * Checks how the shop opens, closes and reopens its panels, and how it exchanges diamonds for
 * missing coins. ShopManager keeps its state and listeners in statics, so the fixture clears both
 * after each test. The fake root records the panels it made and those it added to the screen, and
 * a test plays the player by letting a panel report its close. A panel opened from another one is
 * made at once but added only after a delay, which the tests pass by stepping the harness.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "tests/vodurozarorezi/hedgewick/shop/ShopRootFixture.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

using Kind = ShopPanelKind;

class ShopManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.Ready()); }
  void TearDown() override {
    ShopManager::Reset();
    ShopManager::removeAllEventListeners();
  }
  // Steps of 50 ms, with one extra so that truncation cannot cut the wait short: 0.4 s becomes 9
  // steps, or 450 ms.
  void Wait(double seconds) { h.Step(static_cast<int>(seconds * 1000 / 50) + 1, 50); }

  // The hookup below is built from this harness, so the harness has to be declared first.
  harness::Harness h;
  platform::app::JugglerHookup hookup{h.App()};
  testing::FakeShopRoot root;
};

TEST_F(ShopManagerTest, APanelIsShownOnceAtATime) {
  ShopManager::ShowMainShopPanel();
  ShopManager::ShowMainShopPanel();
  EXPECT_EQ(root.made.size(), 1u);
  EXPECT_EQ(root.AddedOf(Kind::MainShop), 1u) << "referer 0 shows at once";
  EXPECT_EQ(root.added[0].options->Width, 300);
  EXPECT_EQ(root.added[0].options->Height, 200);

  // A non-zero referer delays the showing, but the panel is already registered as open. That is
  // how the second call finds it and makes no other.
  ShopManager::ShowUpgradePlayerPanel(ShopManager::SHOP_MAIN);
  ShopManager::ShowUpgradePlayerPanel(ShopManager::SHOP_MAIN);
  EXPECT_EQ(root.made.size(), 2u) << "a second call during the delay does nothing";
  EXPECT_TRUE(ShopManager::IsOpen(Kind::UpgradePlayer));
  EXPECT_EQ(ShopManager::Panel_UpgradePlayer(), root.Last(Kind::UpgradePlayer));
}

TEST_F(ShopManagerTest, ARefererClosesAtOnceAndReopensWhenThePlayerClosesThePanel) {
  ShopManager::ShowUpgradePlayerPanel();
  auto hero = root.Last(Kind::UpgradePlayer);
  ShopManager::ShowUpgradeTrapsPanel(ShopManager::UPGRADE_PLAYER);
  EXPECT_EQ(hero->closeCalls, 1);
  EXPECT_EQ(root.AddedOf(Kind::UpgradeTraps), 0u);
  Wait(0.4);
  EXPECT_EQ(root.AddedOf(Kind::UpgradeTraps), 0u);
  Wait(0.2);
  EXPECT_EQ(root.AddedOf(Kind::UpgradeTraps), 1u);
  EXPECT_EQ(ShopManager::LastReferer(), ShopManager::UPGRADE_PLAYER);

  // The shop closed this panel itself, so its report must not be taken for the player going back.
  // It is swallowed once and the referer is kept.
  hero->ReportClose();  // the referer's own report, after its close animation
  EXPECT_EQ(root.made.size(), 2u) << "nothing reopens";
  EXPECT_EQ(ShopManager::LastReferer(), ShopManager::UPGRADE_PLAYER);

  // This close comes from the player and leads back to the referer. The hero panel opens with
  // referer 0, so it needs no delay and the chain ends there.
  root.Last(Kind::UpgradeTraps)->ReportClose();
  EXPECT_EQ(root.AddedOf(Kind::UpgradePlayer), 2u) << "the hero panel is shown again, at once";
  EXPECT_EQ(ShopManager::LastReferer(), 0);
  EXPECT_FALSE(ShopManager::IsOpen(Kind::UpgradeTraps));
}

TEST_F(ShopManagerTest, AForcedCloseReopensNothing) {
  ShopManager::ShowUpgradePlayerPanel();
  ShopManager::ShowUpgradeTrapsPanel(ShopManager::UPGRADE_PLAYER);
  // A forced report drops the remembered referer, so the traps panel has nothing to return to when
  // it closes.
  root.Last(Kind::UpgradePlayer)->ReportClose(true);
  Wait(0.6);
  root.Last(Kind::UpgradeTraps)->ReportClose(true);
  EXPECT_EQ(root.AddedOf(Kind::UpgradePlayer), 1u);
  EXPECT_EQ(ShopManager::LastReferer(), 0);
}

TEST_F(ShopManagerTest, ARefererThatIsNotOpenStillBlocksTheNextReopen) {
  ShopManager::ShowUpgradeTrapsPanel();
  auto traps = root.Last(Kind::UpgradeTraps);
  // The skins list is named as referer but is not open, so there is no panel to close and no
  // report from it that would use up the flag.
  ShopManager::ShowUpgradeSkinPanel(std::make_shared<info::SkinInfo>(), ShopManager::UPGRADE_SKINS);
  auto skin = root.Last(Kind::UpgradeSkin);
  EXPECT_EQ(traps->closeCalls, 0);
  Wait(0.6);
  // Closing the traps panel uses up the flag instead. The next report, from the skin panel, goes
  // back to the referer.
  traps->ReportClose();
  EXPECT_EQ(root.made.size(), 2u) << "the flag swallowed the next report";
  skin->ReportClose();
  ASSERT_EQ(root.made.size(), 3u) << "the flag is cleared: the skins list opens";
  EXPECT_EQ(root.made.back()->kind, Kind::UpgradeSkins);
  EXPECT_EQ(root.AddedOf(Kind::UpgradeSkins), 1u);
}

TEST_F(ShopManagerTest, ClosingAPanelThatIsNotOpenDoesNothing) {
  ShopManager::CloseMainShopPanel();
  // The first argument is the referer, 0 for none, and the second is the display mode that the
  // panel receives.
  ShopManager::ShowDiamondsShopPanel(0, 2);
  auto shop = root.Last(Kind::PurchaseDiamonds);
  EXPECT_EQ(shop->args.displayMode, 2);
  ShopManager::CloseDiamondsShopPanel();
  EXPECT_EQ(shop->closeCalls, 1);
}

TEST_F(ShopManagerTest, ExchangingDiamondsForMissingCoins) {
  root.wallet->AddCoins(100);
  root.wallet->AddDiamonds(10);
  root.wallet->SaveCoins();
  root.wallet->SaveDiamonds();
  int exchanged = 0;
  // Registered first, so that it throws before the counting listener has had its turn.
  ShopManager::addEventListener("coins2diamonds_exchanged",
                                [](platform::core::Event&) { throw std::runtime_error("x"); });
  ShopManager::addEventListener(events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED,
                                [&](platform::core::Event&) { ++exchanged; });
  int coinEvents = 0;
  root.wallet->AddEventListener("coin_changed", [&](platform::core::Event&) { ++coinEvents; });

  ShopManager::ShowCoinsToDiamondExchangePanel(41);
  // The first exchange panel is still open, so this second request is ignored.
  ShopManager::ShowCoinsToDiamondExchangePanel(41);
  ASSERT_EQ(root.made.size(), 1u);
  auto panel = root.made[0];
  EXPECT_EQ(panel->args.coinsMissing, 41);
  EXPECT_EQ(panel->args.diamondPrice, 3);
  ASSERT_EQ(root.added.size(), 1u);
  EXPECT_TRUE(root.added[0].options->PrivateModeal);
  EXPECT_FALSE(root.added[0].options->Modal);

  // Completing the panel moves only the current totals: 100 + 41 coins and 10 - 3 diamonds. The
  // stored totals keep 100 and 10, and the wallet sends no coin event; the shop's own exchange
  // event tells listeners instead.
  panel->DispatchEventWith(vodurozarorezi::events::GenericEvent::COMPLETED, false, std::int32_t{41});
  EXPECT_EQ(root.wallet->TotalCurrentCoins, 141);
  EXPECT_EQ(root.wallet->TotalCurrentDiamonds, 7);
  EXPECT_EQ(root.wallet->TotalCoins, 100);
  EXPECT_EQ(root.wallet->TotalDiamonds, 10);
  EXPECT_EQ(coinEvents, 0);
  EXPECT_EQ(exchanged, 1) << "a throwing listener does not stop the others";
  EXPECT_EQ(panel->closeCalls, 1);
  // The shop has asked the panel to close, and this is the panel's answer. Once it has come in,
  // the next request makes a new panel.
  panel->ReportClose();
  ShopManager::ShowCoinsToDiamondExchangePanel(5);
  EXPECT_EQ(root.made.size(), 2u);
  EXPECT_EQ(root.made[1]->args.diamondPrice, 1);
}

TEST_F(ShopManagerTest, FinishNowOfAPastTimeCostsTheMinimum) {
  // A ready time of 0 lies in the past, so the time left is negative and the lowest price of 2
  // applies.
  EXPECT_EQ(ShopManager::GetFinishNowCostFromReadyTime(0), 2);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
