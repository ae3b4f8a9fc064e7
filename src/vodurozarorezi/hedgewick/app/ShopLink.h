// The shop's panels in the shape the home screen asks for them: the after-stage offers and the
// upgrading-now icon of a running upgrade (its services' MakeOffersPanel and MakeUpgradingNowIcon),
// and what a home screen runs once it is up: the offers when a regular stage asked for them, then
// the queued item-upgraded pop-ups (an upgrade that ended while the game was closed among them).
#pragma once

#include <functional>
#include <memory>
#include <vector>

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
  // The icons of the running upgrades with more than UPGRADE_ICON_MIN_LEFT_MS left, at most three.
  static std::vector<std::shared_ptr<platform::display::DisplayObject>> UpgradingNowIcons();
  // Opens the offers as a modal pop-up; closed, then runs after (also at once when there is no panel).
  static void ShowOffers(std::function<void()> after);
  // Shows the queued item-upgraded pop-ups, one at a time.
  static void ShowQueuedPopUps();

  static constexpr double UPGRADE_ICON_MIN_LEFT_MS = 1000;
  static constexpr std::size_t UPGRADE_ICONS = 3;
};

}  // namespace vodurozarorezi::hedgewick::app
