// The shop panels by kind.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ShopPanels.h"

#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/MainShopPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PurchaseDiamondsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/RewardsDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradingNowIcon.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using shop::ShopPanelKind;

// Maps a requested kind to a newly constructed panel, handing each constructor just the fields of
// the arguments it needs. Nothing is cached, so two requests for one kind give two separate
// panels, and the caller holds the only reference to the result. All three makers first check for
// the global factory and return null without it, so callers must test what they get.
std::shared_ptr<shop::IShopPanel> ShopPanels::Make(ShopPanelKind kind, const shop::ShopPanelArgs& args) {
  if (!assets::GlobalAsset::GlobalFactory) return nullptr;
  switch (kind) {
    case ShopPanelKind::MainShop: return std::make_shared<MainShopPanel>();
    case ShopPanelKind::UpgradePlayer: return std::make_shared<UpgradePlayerPanel>();
    case ShopPanelKind::UpgradeTraps: return std::make_shared<UpgradeTrapsPanel>();
    case ShopPanelKind::UpgradeSkins: return std::make_shared<UpgradeSkinsPanel>();
    case ShopPanelKind::PurchaseDiamonds: return std::make_shared<PurchaseDiamondsPanel>(args.displayMode);
    case ShopPanelKind::ShopDeals: return std::make_shared<ShopDealsPanel>();
    case ShopPanelKind::UpgradeTrap:
      return std::make_shared<UpgradeTrapPanel>(static_cast<std::int32_t>(args.trapId), args.actionType);
    // A skin panel cannot be built without its skin, so a null skin gives a null result instead of
    // a panel.
    case ShopPanelKind::UpgradeSkin: return args.skin ? std::make_shared<UpgradeSkinPanel>(args.skin) : nullptr;
    case ShopPanelKind::ExchangeDiamonds:
      return std::make_shared<ExchangeDiamondsPanel>(args.coinsMissing, args.diamondPrice);
    case ShopPanelKind::ItemUpgraded:
      // The arguments carry a description of the picture; it is turned into an image here, when
      // the panel is made.
      return std::make_shared<ItemUpgradedPanel>(ShopArt::Picture(args.picture), args.title);
  }
  // Reached only by a value that matches no case above, such as an integer cast to the enum.
  return nullptr;
}

// The offers panel has no case in Make, so this is the way to get it here; it takes no arguments
// and obeys the same factory check.
std::shared_ptr<shop::IShopPanel> ShopPanels::MakeOffersPanel() {
  if (!assets::GlobalAsset::GlobalFactory) return nullptr;
  return std::make_shared<RewardsDealsPanel>();
}

// A null upgrade, meaning nothing is running, gives no icon; the caller must then leave the row
// without one.
std::shared_ptr<platform::display::DisplayObject> ShopPanels::MakeUpgradingNowIcon(
    const std::shared_ptr<shop::ShopItemInfo>& upgrade) {
  if (!assets::GlobalAsset::GlobalFactory || !upgrade) return nullptr;
  return std::make_shared<UpgradingNowIcon>(upgrade);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
