// The deals: the discount and the two prices of a deal, the buy through the purchase pattern and
// what it does to the save, the strip that loses the bought tile, the session deals of the deals
// panel, the after-stage offers with their video; deals on a seeded random source. And the
// panels as drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItemsList.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/RewardsDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopItemInfo;
using hw::shop::ShopManager;
using panels::InstantBuyItem;
using panels::InstantBuyItemsList;
using panels::RewardsDealsPanel;
using panels::ShopDealsPanel;

// Checks deals from their price to their effect on the save. Deal() makes one by hand: type 20 is
// a hero level, 10 a trap and 30 a skin. Strip() puts such deals into a list on the stage and
// shares its vector with the fixture, so a test can see a bought deal leave it. TapTile() starts a
// purchase, which goes straight to the save or first through the exchange pop-up. The later tests
// use whole panels: the session deals, which are kept between openings, and the offers with their
// video.
std::shared_ptr<ShopItemInfo> Deal(std::int32_t type, std::int32_t asset, std::int32_t level, std::int32_t cost,
                                   std::int32_t time, bool upgrade) {
  auto deal = std::make_shared<ShopItemInfo>();
  deal->Type = type;
  deal->AssetId = asset;
  deal->ToLevel = level;
  deal->Cost = cost;
  deal->UpgradeTime = time;
  deal->IsUpgrade = upgrade;
  return deal;
}

class DealsTest : public ShopPanelsTest {
 protected:
  // A strip of deals on its own, on the stage.
  std::unique_ptr<InstantBuyItemsList> Strip(std::vector<std::shared_ptr<ShopItemInfo>> deals, std::int32_t max = 0) {
    // The fixture and the list hold the same vector, so what the list removes is missing here too.
    // A second call replaces the fixture's pointer, while the earlier list keeps its own vector.
    vector = std::make_shared<InstantBuyItemsList::Deals>(std::move(deals));
    auto list = std::make_unique<InstantBuyItemsList>(max, 600, 250, 0, vector);
    list->GetScrollContainer()->SetSize(700, 250);
    list->GetScrollContainer()->y = 70;
    world.host->GetStage()->AddChild(list->GetScrollContainer());
    return list;
  }
  // Sends the button's event directly, so the tile need not be reachable on the screen. The index
  // is the current one: after a purchase the later tiles have moved up.
  static void TapTile(InstantBuyItemsList& list, std::size_t i) {
    list.Tiles()[i]->Button()->DispatchEventWith("item_tapped");
  }
  std::shared_ptr<InstantBuyItemsList::Deals> vector;
};

// The percentage steps up with the price: 1000 still gets 10, 1001 already 15. Rounding shows at
// 15 coins, where 13.5 becomes 14, and at 5, where 4.5 becomes 5; 1001 gives 850.85 and so 851. A
// negative cost ends at 0.
TEST_F(DealsTest, TheDiscountGoesByTheCoinPriceAndRoundsHalvesUp) {
  const std::vector<std::array<int, 3>> cases = {{1000, 10, 900},  {1001, 15, 851},  {15, 10, 14},
                                                 {5, 10, 5},       {1999, 15, 1699}, {2000, 20, 1600},
                                                 {3000, 25, 2250}, {0, 10, 0},       {-300, 10, 0}};
  for (const auto& [cost, percent, price] : cases) {
    EXPECT_EQ(InstantBuyItem::Discount(cost), percent) << cost;
    EXPECT_EQ(InstantBuyItem::DiscountedCost(cost), price) << cost;
  }
  // The diamond part pays for the waiting time, here 60000 ms for 3 diamonds. A trap without a
  // time still costs the minimum of 2.
  EXPECT_EQ(InstantBuyItem::DiamondPrice(*Deal(20, 0, 2, 150, 60000, true)), 3);
  EXPECT_EQ(InstantBuyItem::DiamondPrice(*Deal(10, 500, 1, 300, 0, false)), 2) << "never below 2";
  EXPECT_EQ(InstantBuyItem::DiamondPrice(*Deal(30, 4, 0, 3500, 0, false)), 0) << "skins cost coins only";
}

TEST_F(DealsTest, AHeroDealWithExactPricesLeavesNothingAndRaisesTheHeroAtOnce) {
  auto list = Strip({Deal(20, 0, 2, 1000, 60000, true)});
  // Exactly the price: 1000 coins less 10 percent is 900, and 60000 ms cost 3 diamonds. One coin
  // less would lead to the exchange instead.
  SetWallet(900, 3);
  TapTile(*list, 0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(save->Shop->TotalCoins, 0);
  EXPECT_EQ(save->Shop->TotalDiamonds, 0);
  EXPECT_EQ(save->PlayerUpgrade->Level, 2u);
  // The diamonds have paid for the wait, so no running upgrade may be left behind.
  EXPECT_FALSE(save->TimerBasedUpgradeManager->PlayerUpgradeInfo) << "finished at once";
  EXPECT_TRUE(vector->empty()) << "the bought deal leaves the owner's vector";
  EXPECT_TRUE(list->NoDealsShown());
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::upgrades::ItemUpgradedPanel>());
}

TEST_F(DealsTest, ANewTrapDealOwnsTheTrapAtLevelOneAndASkinDealChargesOnlyCoins) {
  // While the intro counts as not over, the unlocked pop-up waits in the queue, where its text can
  // be read.
  root->introOver = false;
  auto list = Strip({Deal(10, 500, 1, 300, 180000, false), Deal(30, 4, 0, 3500, 0, false)});
  SetWallet(5000, 80);
  TapTile(*list, 0);
  ASSERT_TRUE(save->PlayerUpgrade->GetTrap(500));
  EXPECT_EQ(save->PlayerUpgrade->GetTrap(500)->TrapLvl, 1u);
  EXPECT_FALSE(save->TimerBasedUpgradeManager->GetTrapUpgrade(500));
  // 300 coins less 10 percent.
  EXPECT_EQ(Coins(), 5000 - 270);
  EXPECT_EQ(Diamonds(), 80 - hw::settings::StaticSettings::GetFinishNowPriceFromTime(180000));
  ASSERT_EQ(hw::shop::ShopUpgradePanelManager::upgradedItemPanelQueue.size(), 1u);
  EXPECT_EQ(hw::shop::ShopUpgradePanelManager::upgradedItemPanelQueue[0].text, "Spike Wall unlocked!");
  const std::int32_t diamonds = Diamonds();
  // Index 0 again, because the trap's tile has gone.
  TapTile(*list, 0);  // the skin, now first
  // 3500 coins less 25 percent is 2625, and the diamonds stay as they were.
  EXPECT_EQ(Coins(), 5000 - 270 - 2625);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(save->PlayerUpgrade->SkinId, 4);
  EXPECT_EQ(save->PlayerUpgrade->PurchasedSkins.back(), 4);
}

// The limit falls with the purchase: four deals are left, yet two tiles show and not three. Buying
// the middle one, skin 3, leaves skins 2 and 4 in their old order.
TEST_F(DealsTest, ThreeTilesOfFiveShowThenTwoAfterABuyTheFirstTwoLeft) {
  root->introOver = false;  // the skin-unlocked pop-up waits: the picture is of the strip alone
  auto list = Strip({Deal(30, 2, 0, 100, 0, false), Deal(30, 3, 0, 100, 0, false), Deal(30, 4, 0, 100, 0, false),
                     Deal(30, 5, 0, 100, 0, false), Deal(30, 6, 0, 100, 0, false)},
                    3);
  ASSERT_EQ(list->Tiles().size(), 3u);
  TapTile(*list, 1);
  ASSERT_EQ(list->Tiles().size(), 2u);
  EXPECT_EQ(list->Tiles()[0]->shopItem->AssetId, 2);
  EXPECT_EQ(list->Tiles()[1]->shopItem->AssetId, 4);
  Seconds(0.5);
  ExpectLooksLike("instant_buy_items");
}

// The deal costs 900 coins and 3 diamonds. With 800 coins the exchange offers the missing 100 for
// 5 diamonds, so 8 diamonds are just enough for both steps and everything ends at 0.
TEST_F(DealsTest, ShortCoinsOfferTheExchangeAndItsCompletionBuysTheDealOrOpensTheResourcesShop) {
  auto list = Strip({Deal(20, 0, 2, 1000, 60000, true)});
  SetWallet(800, 8);  // 100 coins short: 5 diamonds, then 3 for the deal
  TapTile(*list, 0);
  Seconds(0.5);
  auto exchange = Open<panels::ExchangeDiamondsPanel>();
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->GoldValue(), 100);
  EXPECT_EQ(exchange->DiamondValue(), 5);
  exchange->OnPriceTapped();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(save->PlayerUpgrade->Level, 2u) << "bought right after the exchange";
  // Leaves time for the pop-ups of the first purchase before the second strip is tapped.
  Seconds(1);
  // Once more with diamonds for the exchange only: the resources shop opens, nothing is bought.
  auto second = Strip({Deal(20, 0, 3, 1000, 60000, true)});
  SetWallet(800, 6);
  TapTile(*second, 0);
  Seconds(0.5);
  Open<panels::ExchangeDiamondsPanel>()->OnPriceTapped();
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::PurchaseDiamondsPanel>());
  // The exchange itself stands: 800 + 100 coins and 6 - 5 diamonds. The remaining diamond doesn't
  // cover the deal's 3, so its tile stays.
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(Diamonds(), 1);
  EXPECT_EQ(second->Tiles().size(), 1u);
}

// The event goes out through the shared ShopManager, so a list hears of exchanges it didn't start.
// It may buy only when one of its own tiles is waiting for the coins; here the skin would be
// affordable, which makes a wrong purchase visible.
TEST_F(DealsTest, AnExchangeMadeElsewhereBuysNothingInAListWhereNothingWasTapped) {
  auto list = Strip({Deal(30, 2, 0, 100, 0, false)});
  ShopManager::dispatchEventWith(hw::events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED);
  EXPECT_EQ(Coins(), 1200);
  EXPECT_EQ(list->Tiles().size(), 1u);
}

TEST_F(DealsTest, ADealIsKnownByItsKindItemAndLevelApart) {
  // Skin 1 to level 12 and skin 11 to level 2: "20" "1" "12" and "20" "11" "2" read alike.
  const auto first = Deal(20, 1, 12, 100, 1000, true);
  const auto second = Deal(20, 11, 2, 100, 1000, true);
  // Makes sure the two ids really clash ("20112" both times); otherwise the checks below would
  // prove nothing about comparing type, item and level separately.
  ASSERT_EQ(first->UniqueId(), second->UniqueId());
  EXPECT_FALSE(ShopDealsPanel::GetIfDealIsAvailable({first}, *second));
  EXPECT_TRUE(ShopDealsPanel::GetIfDealIsAvailable({first, second}, *second));
  auto list = Strip({first});
  EXPECT_EQ(list->GetShopItemById(*second), nullptr);
  // The lookup returns the list's own object, or null when there is no match.
  EXPECT_EQ(list->GetShopItemById(*first), first);
}

TEST_F(DealsTest, TheSessionDealsAreDrawnOnceKeptInOrderAndLoseWhatIsBoughtOrNoLongerOffered) {
  ShopManager::ShowDealsShopPanel();
  Seconds(0.5);
  auto panel = Open<ShopDealsPanel>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(sessionDeals);
  ASSERT_EQ(sessionDeals->size(), ShopDealsPanel::SESSION_DEALS);
  ExpectLooksLike("shop_deals_panel");
  // Copies the pointers, so the comparison at the end asks for the same deal objects and not
  // merely for equal ones.
  std::vector<std::shared_ptr<ShopItemInfo>> drawn = *sessionDeals;
  // The hero deal, if drawn, goes when a hero upgrade starts; the first other deal is bought.
  SetWallet(100000, 1000);
  std::size_t bought = 0;
  while (bought < drawn.size() && drawn[bought]->Type == ShopItemInfo::TYPE_PLAYER) ++bought;
  // Guards the index: with nothing but hero deals there would be none to buy.
  ASSERT_LT(bought, drawn.size());
  // The tiles follow the order of the deals, so the index found in the copy fits the list as well.
  panel->List()->PurchaseDeal(panel->List()->Tiles()[bought]->shopItem);
  panel->Close();
  Seconds(1);
  // With a hero upgrade running, a hero deal is no longer on offer and has to drop out when the
  // panel opens again.
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(600000);
  ShopManager::ShowDealsShopPanel();
  Seconds(0.5);
  std::vector<std::shared_ptr<ShopItemInfo>> expected;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (i != bought && drawn[i]->Type != ShopItemInfo::TYPE_PLAYER) expected.push_back(drawn[i]);
  EXPECT_EQ(*sessionDeals, expected) << "the same deals in the same order, less the bought and the hero's";
  ASSERT_TRUE(Open<ShopDealsPanel>());
  EXPECT_EQ(Open<ShopDealsPanel>()->List()->Tiles().size(), expected.size());
}

// Three shows follow one another: one without a video, one closed early and one watched to the
// end. Only the last pays. The regular-cycle flag goes to false when a show starts and returns to
// true once the root is back from it.
TEST_F(DealsTest, TheOffersVideoPaysOnceAndTheCycleIsRegularAgainAfterIt) {
  auto offers = std::dynamic_pointer_cast<RewardsDealsPanel>(panels::upgrades::ShopPanels::MakeOffersPanel());
  ASSERT_TRUE(offers);
  auto options = hw::settings::StaticSettings::GetStandardPopupOptions();
  options->Width = offers->BackWidth;
  options->Height = offers->BackHeight;
  vodurozarorezi::popups::PopUpManager::AddPopUp(offers, options);
  Seconds(0.5);
  EXPECT_LE(offers->List()->Tiles().size(), 3u);
  // Compared with a tolerance of 24 in place of the usual 12.
  ExpectLooksLike("rewards_deals_panel", 24);
  // No network has a video: the facade ends the show with nothing shown; nothing paid, the area
  // works again.
  Tap(offers->AdArea()->display);
  EXPECT_EQ(regularCycle, (std::vector<bool>{false}));
  EXPECT_EQ(offers->GetAdState(), RewardsDealsPanel::AdState::Waiting);
  // The show ends some frames later, so the state is polled for up to 6 s instead of being read at
  // once.
  ASSERT_TRUE(WithinSeconds(6, [&] { return offers->GetAdState() == RewardsDealsPanel::AdState::Ready; }));
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(Coins(), 1200);
  EXPECT_EQ(regularCycle.back(), false) << "not before the root is back from the video's trip";
  Seconds(1);
  EXPECT_EQ(regularCycle.back(), true);
  // Both networks have one: the panel's own order puts the first network first. Left before its
  // end, it pays nothing.
  appLovin->hasAd = vungle->hasAd = true;
  Tap(offers->AdArea()->display);
  ASSERT_TRUE(WithinSeconds(6, [&] { return !played.empty(); }));
  EXPECT_EQ(played, (std::vector<std::string>{"ad_applovin video"}));
  EXPECT_EQ(backgrounds, 2) << "the facade starts even the show that has nothing";
  appLovin->End(false);
  ASSERT_TRUE(WithinSeconds(6, [&] { return offers->GetAdState() == RewardsDealsPanel::AdState::Ready; }));
  EXPECT_EQ(Coins(), 1200) << "a video closed early pays nothing";
  // Watched to its end: 150 coins, once.
  Tap(offers->AdArea()->display);
  ASSERT_TRUE(WithinSeconds(6, [&] { return played.size() == 2; }));
  appLovin->End(true);
  ASSERT_TRUE(WithinSeconds(6, [&] { return offers->GetAdState() == RewardsDealsPanel::AdState::Paid; }));
  // One return for each of the three shows, the empty one included.
  EXPECT_EQ(fronts, 3);
  EXPECT_EQ(Coins(), 1350);
  EXPECT_EQ(save->Shop->TotalCoins, 1350);
  EXPECT_EQ(MessageShown(), "You received 150 coins!");
  Open<panels::base::MessageBox>()->Close();
  Seconds(1);
  // Calls the handler directly, so the refusal has to come from the panel's own state and not from
  // an area that can't be touched.
  offers->OnAdTapped();
  Seconds(1);
  EXPECT_EQ(played.size(), 2u) << "a second tap in the same opening does nothing";
  EXPECT_EQ(Coins(), 1350);
  // Cleared so that the value read below can come only from closing the panel.
  regularCycle.clear();
  offers->Close();
  Seconds(1);
  ASSERT_FALSE(regularCycle.empty());
  EXPECT_TRUE(regularCycle.back()) << "closing marks the cycle regular";
}

// Each draw seeds the source again, so both start from the same point. The slashes keep the parts
// of an id apart: 20/1/12 and 20/11/2 would be the same text without them.
TEST_F(DealsTest, TheOffersOnASeededSourceAreTheSameDeals) {
  auto draw = [] {
    vodurozarorezi::utils::Random::Seed(42);
    std::vector<std::string> ids;
    for (const auto& deal :
         hw::shop::ShopRecommendationManager::GetRecommendation(hw::shop::ShopRecommendationManager::SortRandom))
      ids.push_back(std::to_string(deal->Type) + "/" + std::to_string(deal->AssetId) + "/" +
                    std::to_string(deal->ToLevel));
    return ids;
  };
  const auto first = draw();
  // Two empty results would be equal too, so an empty draw has to fail here.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace shop_panels_test
