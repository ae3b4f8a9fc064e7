// The deal tile.
#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using shop::ShopItemInfo;
using themes::HedgewickTheme;

// Prices a deal and builds its tile from a pooled armature. The discount rate depends on the full
// coin price, and the discounted price goes into the tile's own copy of the deal, which the button
// hands on when tapped. The diamond price decides the layout: with one, both prices sit on their
// bones; without one, the coin and its text are drawn further right. The texts and the ribbon's
// percentage come from the caller's deal, whose price stays undiscounted. Dispose clears the
// armature before giving it back.
std::int32_t InstantBuyItem::Discount(std::int32_t cost) {
  if (cost <= 1000) return 10;
  if (cost < 2000) return 15;
  if (cost < 3000) return 20;
  return 25;
}

std::int32_t InstantBuyItem::DiscountedCost(std::int32_t cost) {
  // A negative table price would be a gift of coins: it counts as free.
  if (cost <= 0) return 0;
  const double price = cost - cost / 100.0 * Discount(cost);
  return static_cast<std::int32_t>(std::floor(price + 0.5));
}

// A result of 0 makes the constructor hide the diamond bones and use the coins-only layout.
std::int32_t InstantBuyItem::DiamondPrice(const ShopItemInfo& deal) {
  if (deal.Type == ShopItemInfo::TYPE_SKIN) return 0;
  return settings::StaticSettings::GetFinishNowPriceFromTime(deal.UpgradeTime);
}

namespace {

struct Texts {
  std::string picture, title, description;
};

Texts TextsOf(const ShopItemInfo& deal) {
  const std::string asset = ShopArt::AssetName(deal.AssetId);
  const std::string id = std::to_string(deal.AssetId);
  switch (deal.Type) {
    case ShopItemInfo::TYPE_PLAYER:
      return {"Skins/" + asset, ShopArt::Text("Player.Skills.Upgrade"),
              ShopArt::Text("Player.Skills.Upgrade.To", std::to_string(deal.ToLevel))};
    case ShopItemInfo::TYPE_TRAP: {
      const std::string name = ShopArt::Text("Trap.Name." + id);
      if (deal.IsUpgrade)
        return {"TrapIcons/" + asset, name, ShopArt::Text("Trap.Upgrade.To", std::to_string(deal.ToLevel))};
      return {"TrapIcons/" + asset, name, ShopArt::Text("Trap.Unlock", name)};
    }
    // Skins land here, and so would a type with no case of its own.
    default: return {"Skins/" + asset, ShopArt::Text("Deals.Skin.Unlock"), ShopArt::Text("Skin.Name." + id)};
  }
}

}  // namespace

InstantBuyItem::InstantBuyItem(const std::shared_ptr<ShopItemInfo>& deal) {
  if (!deal) return;
  // Copied because Cost is overwritten next; the caller's deal must keep the full price, which the
  // ribbon reads.
  shopItem = std::make_shared<ShopItemInfo>(*deal);
  shopItem->Cost = DiscountedCost(deal->Cost);
  tileArmature = ShopArt::Pooled(ARMATURE);
  if (!tileArmature) return;
  AddChild(tileArmature->Display());
  auto& tile = *tileArmature;
  const Texts texts = TextsOf(*deal);
  picture = ShopArt::Picture(texts.picture);
  ShopArt::Place(picture, tile, "Icon", armature::ArmatureUtils::FIT_CENTER);
  title = ShopArt::Title(tile, "Title", texts.title, HedgewickTheme::UiWhiteCenterShadowTextFormat);
  description = ShopArt::Title(tile, "Description", texts.description, HedgewickTheme::InstantBuyDescriptionTextFormat);

  const std::int32_t diamondPrice = DiamondPrice(*deal);
  if (diamondPrice > 0) {
    coins = ShopArt::Title(tile, "CurrencyGoldValue", std::to_string(shopItem->Cost),
                           HedgewickTheme::InstantBuyCurrencyTextFormat);
    diamonds = ShopArt::Title(tile, "CurrencyDiamondValue", std::to_string(diamondPrice),
                              HedgewickTheme::InstantBuyCurrencyTextFormat);
    if (diamonds) diamonds->AddFakeShadow(2, 2, 0xFFFFFF);
  } else {
    buttons::ArmatureBones::Show(tile, "CurrencyDiamondIcon", false);
    buttons::ArmatureBones::Show(tile, "CurrencyDiamondValue", false);
    // The coin price takes the room the diamonds leave: icon and text 50 units to the right.
    double coinRight = 0;
    if (auto icon = tile.GetBone("CurrencyGoldIcon")) {
      auto rect = armature::ArmatureUtils::GetRectFromBone(*icon);
      rect.x += COINS_ONLY_SHIFT;
      // A picture of its own over the hidden bone, so that the pooled tile keeps its art as built.
      movedCoin = ShopArt::Picture("Icons/Coin");
      if (movedCoin) {
        movedCoin->x = rect.x;
        movedCoin->y = rect.y;
        movedCoin->SetWidth(rect.width);
        movedCoin->SetHeight(rect.height);
        // Added to the pooled display itself, so Dispose must detach it before the armature goes
        // back.
        tile.Display()->AddChild(movedCoin);
        coinRight = rect.x + rect.width;
      }
      buttons::ArmatureBones::Show(tile, "CurrencyGoldIcon", false);
    }
    if (auto text = tile.GetBone("CurrencyGoldValue")) {
      auto rect = utils::BoneTitle::BoxOfBone(*text);
      rect.x += COINS_ONLY_SHIFT;
      // Never under the coin, whatever the widths of the two pictures.
      if (movedCoin && rect.x < coinRight + COIN_GAP) rect.x = coinRight + COIN_GAP;
      // Built directly, so that the moved box can be passed in place of the bone's own.
      coins = std::make_unique<utils::BoneTitle>(text, std::to_string(shopItem->Cost),
                                                 HedgewickTheme::InstantBuyCurrencyTextFormat, false, rect);
    }
  }
  if (coins) coins->AddFakeShadow(2, 2, 0xFFFFFF);
  // Reads the full price: 1100 gives 15 percent, while its discounted 935 would give only 10.
  ribbon = ShopArt::Title(tile, "RibbonText",
                          ShopArt::Text("InstantShopItem.Promo", std::to_string(Discount(deal->Cost)) + "%"),
                          HedgewickTheme::UiWhiteCenterShadowTextFormat);

  button = std::make_shared<buttons::GreenButton>(
      ShopArt::Text(deal->IsUpgrade ? "Button.Instant.Upgrade" : "Button.Instant.Unlock"));
  // Wired with the copy, so that a tap carries the discounted Cost.
  ShopArt::WireTileButton(tile, button, *this, shopItem);
  tile.UpdatePose();
}

InstantBuyItem::~InstantBuyItem() = default;

void InstantBuyItem::Dispose() {
  // A second call stops here, so the armature is not given back to the pool twice.
  if (IsDisposed()) return;
  for (auto* text : {&title, &description, &coins, &diamonds, &ribbon})
    if (*text) (*text)->Dispose();
  ShopArt::ReleaseTileButton(button, *this);
  platform::core::DetachAndDispose(picture);
  platform::core::DetachAndDispose(movedCoin);
  RemoveFromParent();
  ShopArt::GiveBack(tileArmature);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
