// The resources shop.
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"

#include <algorithm>

#include "platform/controls/HorizontalLayout.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using base::MessageBox;
using themes::HedgewickTheme;

// Builds the strip in one pass: the armature is sized and attached, then a pane is laid over its
// "Items" bone and filled with one tile per gold pack. When the armature can't be had, the
// constructor stops early and leaves the pane null and the tile list empty, so later code has to
// allow for both.
PurchaseDiamondsPanel::PurchaseDiamondsPanel(std::int32_t mode)
    : ShopFrame(ShopArt::Text("PurchaseDiamondsPanel.Title"), "PurchaseDiamondsPanel"), displayMode(mode) {
  content = ShopArt::Pooled(ARMATURE);
  if (!content) return;
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Show(*content, "Back", false);

  // Without the "Items" bone the rectangle is empty: the pane gets zero size, isn't placed in the
  // armature, and the tiles fall back to a scale of 1.
  auto itemsBone = content->GetBone("Items");
  const auto rect = itemsBone ? utils::BoneTitle::BoxOfBone(*itemsBone) : platform::display::Rectangle{};
  const double scale = utils::ScaleRatio::getInstance()->Scale;
  pane = std::make_shared<platform::controls::ScrollContainer>();
  auto layout = std::make_shared<platform::controls::HorizontalLayout>();
  layout->horizontalAlign = platform::controls::HorizontalAlign::Left;
  layout->verticalAlign = platform::controls::VerticalAlign::Middle;
  // Gap and padding follow the screen scale: at a scale of 0.5 the gap is 10 and the side padding
  // 20.
  layout->gap = 20 * scale;
  layout->paddingLeft = layout->paddingRight = 40 * scale;
  pane->SetLayout(layout);
  pane->verticalScrollPolicy = platform::controls::ScrollPolicy::Off;
  pane->SetSize(rect.width, rect.height);

  // Zero means not measured yet. The first tile sets the scale and the others reuse it, so all
  // tiles shrink or grow alike.
  double tileScale = 0;
  if (const auto* tables = info::InfoManager::getInstance()) {
    for (const auto& pack : tables->GoldExchangePackages) {
      if (!pack) continue;
      auto coins = ShopArt::Picture("Icons/BoldGold");
      auto picture = ShopArt::Picture("Icons/GoldExchange" + std::to_string(pack->Id));
      auto button = std::make_shared<buttons::DiamondButton>(pack->Price);
      auto item = std::make_shared<BuyResourceItem>(pack, coins, pack->Value, picture, pack->Text, button,
                                                    HedgewickTheme::BuyResourcesGoldTitle);
      // The height is read before the tile gets a scale. A strip 300 high with a tile 400 high
      // gives 0.75; a missing height on either side gives 1, which avoids dividing by zero.
      if (tileScale == 0) {
        const double height = item->Height();
        tileScale = height > 0 && rect.height > 0 ? rect.height / height : 1;
      }
      item->scaleX = item->scaleY = tileScale;
      // The handler holds a bare pointer to the panel, so it is registered with the panel as owner
      // and Dispose can take it off by that owner.
      item->AddEventListener(
          events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) { OnItemTapped(e); }, 0, this);
      pane->AddItem(item);
      items.push_back(item);
    }
  }
  if (itemsBone) ShopArt::Place(pane, *content, "Items", armature::ArmatureUtils::FIT_FULL);
}

PurchaseDiamondsPanel::~PurchaseDiamondsPanel() = default;

void PurchaseDiamondsPanel::OnItemTapped(const platform::core::Event& e) {
  if (IsDisposed() || !takesTaps) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so an event with
  // other params is ignored. The stored type must match exactly, const included.
  const auto* pack = std::any_cast<std::shared_ptr<const info::GoldExchangePackageInfo>>(&e.params);
  if (!pack || !*pack) return;
  if (!settings::StaticSettings::IsOnline()) {
    MessageBox::Show(ShopArt::Text("Warning.InternetRequired"), MessageBox::ICON_TYPE_INTERNET);
    return;
  }
  // Taps are shut out while the purchase runs, so a tap event raised inside it can't buy a second
  // time.
  takesTaps = false;
  buying = *pack;
  // The local copy keeps the record alive through Buy, even if the panel is disposed meanwhile and
  // clears its own reference.
  auto keep = buying;
  Buy(*keep);
  buying.reset();
  takesTaps = true;
}

// Both balances change in memory before either is stored, and the general save comes last. With 25
// diamonds, a pack priced 10 and worth 500 leaves 15 diamonds and adds 500 coins. A balance equal
// to the price is enough. Without a wallet nothing happens.
void PurchaseDiamondsPanel::Buy(const info::GoldExchangePackageInfo& pack) {
  auto wallet = ShopPurchase::Wallet();
  if (!wallet) return;
  // A damaged table cannot turn a pack into a gift of diamonds or a debt of coins.
  const std::int32_t price = std::max(0, pack.Price);
  const std::int32_t value = std::max(0, pack.Value);
  if (wallet->TotalCurrentDiamonds >= price) {
    wallet->AddDiamonds(-price);
    wallet->AddCoins(value);
    wallet->SaveDiamonds();
    wallet->SaveCoins();
    ShopPanelServices::Save();
    analytics::Analytics::AddEventView("IapShop", "PurchaseGold", "Purchased Gold", value);
    MessageBox::Show(ShopArt::Text("Shop.CoinsReceived", std::to_string(value)), MessageBox::ICON_TYPE_COINS);
    return;
  }
  if (displayMode == DISPLAY_FROM_COINS) {
    // The resources shop asked for is this open one: nothing shows.
    shop::ShopManager::ShowDiamondsShopPanel();
    return;
  }
  MessageBox::Show(ShopArt::Text("PurchaseDiamondsPanel.Warning.MissingGems"), MessageBox::ICON_TYPE_GEMS);
}

// Works from the tiles outwards: their listeners go first, then the tiles, then the pane that held
// them. The guard makes a second call do nothing.
void PurchaseDiamondsPanel::Dispose() {
  if (IsDisposed()) return;
  for (auto& item : items) {
    item->RemoveEventListenersOf(this);
    item->Dispose();
  }
  items.clear();
  if (pane) {
    pane->RemoveFromParent();
    pane->Dispose();
    pane.reset();
  }
  buying.reset();
  // The armature is pooled and will be used again, so it goes back only after the pane has been
  // taken out of it.
  ShopArt::GiveBack(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
