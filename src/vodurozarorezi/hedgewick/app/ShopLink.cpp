#include "vodurozarorezi/hedgewick/app/ShopLink.h"

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ShopPanels.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::panels::upgrades::ShopPanels;

std::shared_ptr<popups::IPopUp> ShopLink::MakeOffersPanel() { return ShopPanels::MakeOffersPanel(); }

std::shared_ptr<platform::display::DisplayObject> ShopLink::MakeUpgradingNowIcon(
    const std::shared_ptr<shop::ShopItemInfo>& upgrade) {
  return ShopPanels::MakeUpgradingNowIcon(upgrade);
}

std::vector<std::shared_ptr<platform::display::DisplayObject>> ShopLink::UpgradingNowIcons() {
  std::vector<std::shared_ptr<platform::display::DisplayObject>> icons;
  auto* root = Hedgewick::getInstance();
  auto manager = root ? root->ShopTimeBasedUpgradeManager : nullptr;
  if (!manager) return icons;
  const double now = platform::core::Clock::Current().DateMs();  // ready times are dates
  for (const auto& upgrade : manager->GetAllUpgradesInfo()) {
    if (!upgrade || upgrade->ReadyTime - now <= UPGRADE_ICON_MIN_LEFT_MS) continue;
    if (icons.size() == UPGRADE_ICONS) break;
    if (auto icon = MakeUpgradingNowIcon(upgrade)) icons.push_back(std::move(icon));
  }
  return icons;
}

void ShopLink::ShowOffers(std::function<void()> after) {
  auto panel = ShopPanels::MakeOffersPanel();
  if (!panel) {
    if (after) after();
    return;
  }
  auto& dispatcher = panel->Dispatcher();
  std::weak_ptr<shop::IShopPanel> weak = panel;
  dispatcher.AddEventListener(events::PopUpEvent::POPUP_CLOSE, [weak, after](platform::core::Event&) {
    if (auto open = weak.lock()) open->Dispatcher().RemoveEventListeners(events::PopUpEvent::POPUP_CLOSE);
    if (after) after();
  });
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Modal = true;
  options->Width = panel->PanelWidth();
  options->Height = panel->PanelHeight();
  options->RealHeight = panel->PanelHeight();
  popups::PopUpManager::AddPopUp(panel, options);
}

void ShopLink::ShowQueuedPopUps() {
  if (!shop::ShopUpgradePanelManager::upgradedItemPanelQueue.empty()) shop::ShopUpgradePanelManager::ProcessQueue();
}

}  // namespace vodurozarorezi::hedgewick::app
