// The resources shop: gold packs from the tables bought with diamonds, the offline message, the
// two modes when diamonds are short, a pack of no coins, and prices from a damaged table; and the
// panel as drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopManager;
using panels::PurchaseDiamondsPanel;

// Show opens the shop in one of its modes, Buy sends the tap event of one pack, and the results
// are read from the wallet, the message box and the count of profile saves. The tiles follow the
// gold pack table, so a test that needs other packs puts them in with Packs before it calls Show.
// A message box left by one buy is closed before the next.
class ResourcesShopTest : public ShopPanelsTest {
 protected:
  // Null if the shop did not open within half a second.
  std::shared_ptr<PurchaseDiamondsPanel> Show(std::int32_t mode) {
    ShopManager::ShowDiamondsShopPanel(0, mode);
    Seconds(0.5);
    return Open<PurchaseDiamondsPanel>();
  }
  // The event goes straight to the tile's button instead of through a point on the screen, so a
  // pack can be bought even when it is scrolled out of view. A failed index check leaves only this
  // helper, not the test that called it.
  void Buy(const std::shared_ptr<PurchaseDiamondsPanel>& panel, std::size_t pack) {
    ASSERT_LT(pack, panel->Items().size());
    panel->Items()[pack]->Button()->DispatchEventWith("item_tapped");
    Seconds(0.5);
  }
  // Replaces the pack table for one test and puts it back.
  struct Packs {
    // The old packs are copied into kept in the initializer list, before the body overwrites the
    // table. The table is held by reference because the panel reads the shared one.
    explicit Packs(std::vector<std::shared_ptr<hw::info::GoldExchangePackageInfo>>& table,
                   std::vector<std::shared_ptr<hw::info::GoldExchangePackageInfo>> packs)
        : table(table), kept(table) {
      table = std::move(packs);
    }
    // Runs on an early return from a failed assertion too. Without it the changed packs would stay
    // for later tests, since the tables are loaded once per program.
    ~Packs() { table = kept; }
    std::vector<std::shared_ptr<hw::info::GoldExchangePackageInfo>>& table;
    std::vector<std::shared_ptr<hw::info::GoldExchangePackageInfo>> kept;
  };
  static std::shared_ptr<hw::info::GoldExchangePackageInfo> Pack(int id, int value, int price) {
    auto pack = std::make_shared<hw::info::GoldExchangePackageInfo>();
    pack->Id = id;
    pack->Value = value;
    pack->Text = "Pack " + std::to_string(id);
    pack->Price = price;
    return pack;
  }
};

TEST_F(ResourcesShopTest, EveryPackOfTheTablesHasATileAndExactDiamondsBuyItAgainAndAgain) {
  auto panel = Show(0);
  ASSERT_TRUE(panel);
  const auto& packs = Tables().GoldExchangePackages;
  ASSERT_EQ(panel->Items().size(), packs.size());
  for (std::size_t i = 0; i < packs.size(); ++i) {
    auto price = std::dynamic_pointer_cast<hw::interfaces::buttons::DiamondButton>(panel->Items()[i]->Button());
    EXPECT_EQ(price->PriceTitle()->Text()->Text(), std::to_string(packs[i]->Price));
    EXPECT_EQ(Shown(panel->Items()[i]->CurrencyText()), std::to_string(packs[i]->Value));
    EXPECT_EQ(Shown(panel->Items()[i]->Title()), packs[i]->Text) << "the table's text as it stands";
  }
  ExpectLooksLike("purchase_diamonds_panel");
  // Enough for exactly two buys of the first pack: one price is left after the first and nothing
  // after the second.
  SetWallet(0, 2 * packs[0]->Price);
  Buy(panel, 0);
  EXPECT_EQ(Diamonds(), packs[0]->Price);
  EXPECT_EQ(Coins(), packs[0]->Value);
  EXPECT_EQ(save->Shop->TotalCoins, packs[0]->Value) << "committed";
  EXPECT_EQ(save->Shop->TotalDiamonds, packs[0]->Price);
  EXPECT_EQ(MessageShown(), "You received " + std::to_string(packs[0]->Value) + " coins!");
  Open<panels::base::MessageBox>()->Close();
  Seconds(1);
  // Buying from the same panel again shows that a sale does not use up the tile.
  Buy(panel, 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Coins(), 2 * packs[0]->Value);
  // One save for each of the two buys.
  EXPECT_EQ(profileSaves, 2);
}

TEST_F(ResourcesShopTest, OfflineATapOnlySaysAnInternetConnectionIsNeeded) {
  // The device profile is global state. TearDown resets it, so the change does not reach the next
  // test.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  platform::net::Reachability reachability;
  // The override has to be in place before the tap, and the object lives until the end of the test
  // body.
  reachability.Override(platform::net::ConnectionKind::None);
  auto panel = Show(0);
  ASSERT_TRUE(panel);
  Buy(panel, 0);
  EXPECT_EQ(MessageShown(), "An internet connection is required.");
  // 1200 coins and 80 diamonds are the wallet from SetUp, so nothing was bought.
  EXPECT_EQ(Coins(), 1200);
  EXPECT_EQ(Diamonds(), 80);
  EXPECT_TRUE(panel->TakesTaps());
}

TEST_F(ResourcesShopTest, ShortDiamondsSayWhyFromTheHubButNotFromTheCoinCounter) {
  // A single diamond is less than the first pack costs.
  SetWallet(0, 1);
  auto fromShop = Show(PurchaseDiamondsPanel::DISPLAY_FROM_SHOP);
  ASSERT_TRUE(fromShop);
  Buy(fromShop, 0);
  EXPECT_EQ(MessageShown(), "You do not have enough diamonds for this pack.");
  Open<panels::base::MessageBox>()->Close();
  // Closed so that the next Open can only find the panel of the second mode.
  fromShop->Close();
  Seconds(1);
  auto fromCoins = Show(PurchaseDiamondsPanel::DISPLAY_FROM_COINS);
  ASSERT_TRUE(fromCoins);
  Buy(fromCoins, 0);
  EXPECT_EQ(MessageShown(), "");
  EXPECT_EQ(Diamonds(), 1);
  EXPECT_TRUE(fromCoins->TakesTaps());
}

TEST_F(ResourcesShopTest, APackOfNoCoinsShowsNoAmountAndADamagedTableNeitherGivesNorTakesTooMuch) {
  // The third price is negative. If it were simply subtracted, the buy would add 40 diamonds.
  Packs packs(world.tables->GoldExchangePackages, {Pack(1, 0, 5), Pack(2, -500, 5), Pack(3, 100, -40)});
  auto panel = Show(0);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->Items()[0]->CurrencyShown());
  EXPECT_FALSE(panel->Items()[1]->CurrencyShown());
  SetWallet(0, 10);
  Buy(panel, 0);
  EXPECT_EQ(Diamonds(), 5) << "the price is still taken";
  Open<panels::base::MessageBox>()->Close();
  // Takes the last 5 diamonds, 5 - 5 = 0. The pack's -500 must not push the coins below 0.
  Buy(panel, 1);
  EXPECT_EQ(Coins(), 0) << "a negative amount takes no coins";
  Open<panels::base::MessageBox>()->Close();
  Buy(panel, 2);
  EXPECT_EQ(Diamonds(), 0) << "a negative price gives no diamonds";
  // The 100 coins of the third pack are still given, although its price took nothing.
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ResourcesShopTest, AnEmptyTableGivesAnEmptyStripWithoutMessage) {
  Packs packs(world.tables->GoldExchangePackages, {});
  auto panel = Show(0);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->Items().empty());
  // An empty string means that no message box is open.
  EXPECT_EQ(MessageShown(), "");
}

}  // namespace
}  // namespace shop_panels_test
