/*
 * Forwards both calls unchanged to the ShopPanels factories and keeps no state, so users of this
 * class need not include the panels' own header.
 */
#include "vodurozarorezi/hedgewick/app/ShopLink.h"

#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ShopPanels.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::panels::upgrades::ShopPanels;

std::shared_ptr<popups::IPopUp> ShopLink::MakeOffersPanel() { return ShopPanels::MakeOffersPanel(); }

std::shared_ptr<platform::display::DisplayObject> ShopLink::MakeUpgradingNowIcon(
    const std::shared_ptr<shop::ShopItemInfo>& upgrade) {
  return ShopPanels::MakeUpgradingNowIcon(upgrade);
}

}  // namespace vodurozarorezi::hedgewick::app
