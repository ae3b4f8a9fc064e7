// One deal tile: the item's picture, title and description, the discounted coin price and the
// diamond price of finishing its whole time at once (none for skins), the discount on a ribbon,
// and a buy button. A tap on the button sends "item_tapped" with the tile's own copy of the deal
// (its Cost the discounted price). The tile's armature is the pool's deal tile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class InstantBuyItem : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "MainShop/InstantBuyItem";
  // How far the coin price moves right when there is no diamond price.
  static constexpr double COINS_ONLY_SHIFT = 50;
  static constexpr double COIN_GAP = 4;

  explicit InstantBuyItem(const std::shared_ptr<shop::ShopItemInfo>& deal);
  ~InstantBuyItem() override;

  // The discount in percent by the undiscounted coin price, and the price it gives.
  static std::int32_t Discount(std::int32_t cost);
  static std::int32_t DiscountedCost(std::int32_t cost);
  // The diamonds of a deal: the finish-now price of its whole time; 0 for skins.
  static std::int32_t DiamondPrice(const shop::ShopItemInfo& deal);

  // The tile's copy of the deal, with the discounted Cost.
  std::shared_ptr<shop::ShopItemInfo> shopItem;

  const std::shared_ptr<buttons::GreenButton>& Button() const { return button; }
  utils::BoneTitle* TitleText() const { return title.get(); }
  utils::BoneTitle* DescriptionText() const { return description.get(); }
  utils::BoneTitle* CoinsText() const { return coins.get(); }
  utils::BoneTitle* DiamondsText() const { return diamonds.get(); }
  utils::BoneTitle* RibbonText() const { return ribbon.get(); }
  const std::shared_ptr<platform::skeleton::Armature>& TileArmature() const { return tileArmature; }
  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> tileArmature;
  std::shared_ptr<platform::display::Image> picture;
  std::shared_ptr<platform::display::Image> movedCoin;
  std::shared_ptr<buttons::GreenButton> button;
  std::unique_ptr<utils::BoneTitle> title;
  std::unique_ptr<utils::BoneTitle> description;
  std::unique_ptr<utils::BoneTitle> coins;
  std::unique_ptr<utils::BoneTitle> diamonds;
  std::unique_ptr<utils::BoneTitle> ribbon;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
