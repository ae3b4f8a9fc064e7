// The gold-pack tile.
#include "vodurozarorezi/hedgewick/interfaces/panels/BuyResourceItem.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using armature::ArmatureUtils;
using themes::HedgewickTheme;

// Builds a shop tile by filling a pooled armature with pictures, titles and a button, and takes it
// apart again on Dispose. The constructor stores the given objects first, so they are held and
// later released even when the pool yields no armature and the tile stays empty. The button is
// wired with the pack record, which its tap hands on.
BuyResourceItem::BuyResourceItem(std::shared_ptr<const info::GoldExchangePackageInfo> object,
                                 std::shared_ptr<platform::display::Image> coinsIcon, std::int32_t currencyValue,
                                 std::shared_ptr<platform::display::Image> picture, const std::string& headerTitle,
                                 std::shared_ptr<armature::ArmatureButton> priceButton,
                                 const utils::TextFormat& titleTextFormat)
    : pack(std::move(object)),
      currencyIcon(std::move(coinsIcon)),
      iconImage(std::move(picture)),
      button(std::move(priceButton)) {
  tileArmature = ShopArt::Pooled(ARMATURE);
  if (!tileArmature) return;
  AddChild(tileArmature->Display());
  auto& tile = *tileArmature;
  if (currencyValue > 0) {
    ShopArt::Place(currencyIcon, tile, "CurrencyIcon", ArmatureUtils::FIT_CENTER);
    currencyText =
        ShopArt::Title(tile, "CurrencyValue", std::to_string(currencyValue), HedgewickTheme::BuyResourcesGoldTitle);
    if (currencyText) currencyText->AddFakeShadow();
  } else {
    // For 0 or less both bones are hidden and the given icon is not placed, though Dispose still
    // releases it.
    buttons::ArmatureBones::Show(tile, "CurrencyIcon", false);
    buttons::ArmatureBones::Show(tile, "CurrencyValue", false);
  }
  ShopArt::Place(iconImage, tile, "Icon", ArmatureUtils::FIT_CENTER);
  title = ShopArt::Title(tile, "Title", headerTitle, titleTextFormat);
  if (title) title->AddFakeShadow();
  ShopArt::WireTileButton(tile, button, *this, pack);
  tile.UpdatePose();
}

BuyResourceItem::~BuyResourceItem() = default;

// Reads the title rather than the amount, so it is also false when the text could not be made.
bool BuyResourceItem::CurrencyShown() const { return currencyText != nullptr; }

void BuyResourceItem::Dispose() {
  if (IsDisposed()) return;
  for (auto* text : {&title, &currencyText})
    if (*text) (*text)->Dispose();
  platform::core::DetachAndDispose(currencyIcon);
  ShopArt::ReleaseTileButton(button, *this);
  platform::core::DetachAndDispose(iconImage);
  RemoveFromParent();
  // Comes after the texts, pictures and button are released, since the tile that takes this
  // armature next must not inherit them.
  ShopArt::GiveBack(tileArmature);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
