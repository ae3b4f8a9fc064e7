// One gold-pack tile of the resources shop: the pack's picture and title, the coins it gives
// beside the coins icon (none for a pack of 0 coins or less) and its diamond-price button. A tap
// on the button makes the tile send "item_tapped" with the pack record. The tile's armature is
// the pool's pack tile and goes back to the pool on Dispose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/hedgewick/info/GoldExchangePackageInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class BuyResourceItem : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "MainShop/PurchaseDiamondsItem";

  BuyResourceItem(std::shared_ptr<const info::GoldExchangePackageInfo> object,
                  std::shared_ptr<platform::display::Image> currencyIcon, std::int32_t currencyValue,
                  std::shared_ptr<platform::display::Image> iconImage, const std::string& headerTitle,
                  std::shared_ptr<armature::ArmatureButton> button, const utils::TextFormat& titleTextFormat);
  ~BuyResourceItem() override;

  const std::shared_ptr<const info::GoldExchangePackageInfo>& Pack() const { return pack; }
  const std::shared_ptr<armature::ArmatureButton>& Button() const { return button; }
  const std::shared_ptr<platform::skeleton::Armature>& TileArmature() const { return tileArmature; }
  utils::BoneTitle* Title() const { return title.get(); }
  utils::BoneTitle* CurrencyText() const { return currencyText.get(); }
  bool CurrencyShown() const;

  void Dispose() override;

 private:
  std::shared_ptr<const info::GoldExchangePackageInfo> pack;
  std::shared_ptr<platform::skeleton::Armature> tileArmature;
  std::shared_ptr<platform::display::Image> currencyIcon;
  std::shared_ptr<platform::display::Image> iconImage;
  std::shared_ptr<armature::ArmatureButton> button;
  std::unique_ptr<utils::BoneTitle> title;
  std::unique_ptr<utils::BoneTitle> currencyText;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
