// The shop's panels in the shape the home screen asks for them: the after-stage offers and the
// upgrading-now icon of a running upgrade (its services' MakeOffersPanel and MakeUpgradingNowIcon).
// The home screen itself shows the offers after a regular stage, then the queued item-upgraded
// pop-ups or the rate prompt, and keeps its row of upgrading-now icons up to date.
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app {

class ShopLink {
 public:
  // Null without the global bundle's art.
  static std::shared_ptr<popups::IPopUp> MakeOffersPanel();
  static std::shared_ptr<platform::display::DisplayObject> MakeUpgradingNowIcon(
      const std::shared_ptr<shop::ShopItemInfo>& upgrade);
};

}  // namespace vodurozarorezi::hedgewick::app
