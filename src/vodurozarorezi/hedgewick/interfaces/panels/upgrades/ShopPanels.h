// The maker of every panel the shop managers open, by kind, with the arguments of that kind: the
// root answers the navigator's and the upgraded-item queue's requests with it.
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class ShopPanels {
 public:
  // Null for a kind it does not know or without the global bundle's art.
  static std::shared_ptr<shop::IShopPanel> Make(shop::ShopPanelKind kind, const shop::ShopPanelArgs& args);
  // The after-stage offers the home screen opens by itself.
  static std::shared_ptr<shop::IShopPanel> MakeOffersPanel();
  // The upgrading-now icon of a running upgrade, for the home screen's row.
  static std::shared_ptr<platform::display::DisplayObject> MakeUpgradingNowIcon(
      const std::shared_ptr<shop::ShopItemInfo>& upgrade);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
