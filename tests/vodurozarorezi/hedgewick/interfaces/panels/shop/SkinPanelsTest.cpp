// The skin list and the skin panel: the tiles of the offered skins, buying with coins (owned and
// worn at once), wearing an owned skin, and the list that shows the new state; and both panels as
// drawn.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinsPanel.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopManager;
using panels::upgrades::UpgradeSkinPanel;
using panels::upgrades::UpgradeSkinsPanel;

// Each test lets half a second pass after asking the shop for a panel, because the panel is looked
// up by type only afterwards and the checks need it to be open.
class SkinPanelsTest : public ShopPanelsTest {
 protected:
  std::shared_ptr<UpgradeSkinsPanel> ShowList() {
    ShopManager::ShowUpgradeSkinsPanel();
    Seconds(0.5);
    return Open<UpgradeSkinsPanel>();
  }
  // Returns null when the list has no tile for the id. The first test takes that null as its
  // proof; the buying test dereferences the result unchecked and so relies on skins 0 and 5 being
  // offered.
  std::shared_ptr<panels::skins::SkinIcon> TileOf(const UpgradeSkinsPanel& list, std::int32_t id) {
    for (const auto& tile : list.List()->Tiles())
      if (tile->skinInfo->Id == id) return tile;
    return nullptr;
  }
};

TEST_F(SkinPanelsTest, ANewSaveWearsSkinZeroAndEveryOtherOfferedSkinShowsItsPrice) {
  // The pointer leads to the table's own entry, so clearing the flag is seen by the list while it
  // is built. It is set back before the first ASSERT, since a failing ASSERT leaves the test at
  // once and would keep the table changed.
  auto hidden = Tables().SkinsInfo[3];
  hidden->Available = false;
  auto list = ShowList();
  hidden->Available = true;
  ASSERT_TRUE(list);
  EXPECT_EQ(list->List()->Tiles().size(), Tables().SkinsInfo.size() - 1) << "a skin not offered has no tile";
  EXPECT_EQ(TileOf(*list, 3), nullptr);
  for (const auto& tile : list->List()->Tiles()) {
    const bool worn = tile->skinInfo->Id == 0;
    EXPECT_EQ(tile->Owned(), worn);
    EXPECT_EQ(tile->EquippedShown(), worn);
    // The cast gives null for a button of another class as well as for no button, so the worn tile
    // only has to lack a price.
    auto price = std::dynamic_pointer_cast<hw::interfaces::buttons::UpgradeButton>(tile->Button());
    EXPECT_EQ(price != nullptr, !worn);
    if (price) {
      EXPECT_EQ(price->PriceTitle()->Text()->Text(), std::to_string(tile->skinInfo->UpgradeCost));
    }
  }
  ExpectLooksLike("upgrade_skins_panel");
}

TEST_F(SkinPanelsTest, BuyingWithExactCoinsOwnsAndWearsTheSkinAndTheNextListShowsIt) {
  const auto& skin = *Tables().SkinsInfo[5];
  // The wallet holds exactly the price, the smallest sum that must still buy, so the coins end at
  // 0.
  SetWallet(skin.UpgradeCost, 80);
  auto list = ShowList();
  ASSERT_TRUE(list);
  ScrollTo(*list->List()->GetScrollContainer(), *TileOf(*list, skin.Id));
  Tap(TileOf(*list, skin.Id)->TileArmature()->Display());
  Seconds(1);
  auto panel = Open<UpgradeSkinPanel>();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Open<UpgradeSkinsPanel>()) << "the list closes for the skin";
  Tap(panel->Button()->display);
  // No time is advanced between the tap and these checks: paying, owning and wearing must all be
  // done within the tap itself.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(save->PlayerUpgrade->SkinId, skin.Id);
  EXPECT_TRUE(panel->Owned());
  EXPECT_TRUE(std::dynamic_pointer_cast<hw::interfaces::buttons::GreenButton>(panel->Button()))
      << "now the wear button";
  EXPECT_GE(profileSaves, 1);
  Seconds(0.5);
  EXPECT_TRUE(Open<panels::upgrades::ItemUpgradedPanel>()) << "the skin-unlocked pop-up";
  // The pop-up is closed and given time to go before the panel's button is tapped again.
  Open<panels::upgrades::ItemUpgradedPanel>()->Close();
  Seconds(0.5);
  // The button is fetched anew because the purchase replaced the price button.
  Tap(panel->Button()->display);  // wear: saves and closes
  Seconds(1.5);
  EXPECT_FALSE(Open<UpgradeSkinPanel>());
  auto again = Open<UpgradeSkinsPanel>();
  ASSERT_TRUE(again) << "a new list opens in the skin panel's place";
  EXPECT_TRUE(TileOf(*again, skin.Id)->EquippedShown());
  EXPECT_FALSE(TileOf(*again, 0)->EquippedShown());
}

TEST_F(SkinPanelsTest, ShortCoinsAskTheExchangeForTheMissingCoinsAndBuyNothing) {
  const auto& skin = Tables().SkinsInfo[5];
  // With a price of 500 the wallet would hold 400, and the exchange must then ask for the missing
  // 100, not for the whole 500.
  SetWallet(skin->UpgradeCost - 100, 80);
  ShopManager::ShowUpgradeSkinPanel(skin);
  Seconds(0.5);
  auto panel = Open<UpgradeSkinPanel>();
  ASSERT_TRUE(panel);
  panel->OnButtonTapped();
  Seconds(0.5);
  ASSERT_TRUE(Open<panels::ExchangeDiamondsPanel>());
  EXPECT_EQ(Open<panels::ExchangeDiamondsPanel>()->GoldValue(), 100);
  EXPECT_FALSE(panel->Owned());
  EXPECT_EQ(save->PlayerUpgrade->SkinId, 0);
  Seconds(1);
  ExpectLooksLike("upgrade_skin_panel_exchange");
}

TEST_F(SkinPanelsTest, ThePreviewOfTheSkinArrivesAfterItsDelay) {
  ShopManager::ShowUpgradeSkinPanel(Tables().SkinsInfo[2]);
  Seconds(0.5);
  auto panel = Open<UpgradeSkinPanel>();
  ASSERT_TRUE(panel);
  // Nothing is requested at 0.5 s and the request is there at 1 s, which places the delay between
  // the two.
  EXPECT_FALSE(panel->Preview().Requested());
  Seconds(0.5);
  ASSERT_TRUE(panel->Preview().Requested());
  // The request and the hero's arrival are separate steps, so the test runs on until the hero
  // exists instead of counting on a fixed time.
  ASSERT_TRUE(RunUntil([&] { return panel->Preview().Hero() != nullptr; })) << "the hero in that skin";
  Seconds(0.5);
  Still(panel->Preview().Hero());
  ExpectLooksLike("upgrade_skin_panel");
}

}  // namespace
}  // namespace shop_panels_test
