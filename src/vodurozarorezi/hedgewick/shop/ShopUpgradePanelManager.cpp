// The upgrade pop-up queue and the upgrade texts.
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"

#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::shop {

// Puts item pop-ups on screen strictly one after another. The display methods turn what happened
// into a picture name and a text and queue the pair; ProcessQueue takes the front pair, has the
// shop root make a panel and shows it. Closing that panel clears the current one and calls
// ProcessQueue again, so one start can work off the whole queue. The queue and the current panel
// are static and shared by all callers; Reset clears both.
std::deque<ShopUpgradePanelManager::QueuedPanel> ShopUpgradePanelManager::upgradedItemPanelQueue;

namespace {

// The pop-up on screen, or null. The address of this static never changes, so it also serves as
// the owner tag under which the close listener is added and removed.
std::shared_ptr<IShopPanel>& Current() {
  static std::shared_ptr<IShopPanel> panel;
  return panel;
}

// A key without a language text is shown as the key itself.
std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

// The language text with "{0}", "{1}", ... replaced by the arguments.
std::string Format(const std::string& key, const std::vector<std::string>& args) {
  std::string text = Text(key);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted argument, so an argument that contains its own mark
    // cannot make this loop endless. "{0}: {1}" with "Spikes" and "3" gives "Spikes: 3".
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

std::string AssetName(std::uint32_t id) { return info::AssetTypeList::GetAssetByName(id).value_or(""); }

std::shared_ptr<attributes::PlayerAttributes> Hero() {
  auto* root = IShopRoot::getInstance();
  return root ? root->BrotherUpgrade() : nullptr;
}

}  // namespace

void ShopUpgradePanelManager::Queue(std::string picture, std::string text) {
  upgradedItemPanelQueue.push_back({std::move(picture), std::move(text)});
  auto* root = IShopRoot::getInstance();
  // Before the intro is over the pair just waits. If a pop-up is already up, ProcessQueue returns
  // at once and the close listener fetches this pair later.
  if (root && root->IsHomescreenAnimationCompleted()) ProcessQueue();
}

void ShopUpgradePanelManager::DisplayUpgradedPlayerPanel() {
  auto hero = Hero();
  Queue("Skins/" + AssetName(hero ? static_cast<std::uint32_t>(hero->SkinId) : 0), GetPlayerUpgradeMessage(false));
}

void ShopUpgradePanelManager::DisplayUpgradedTrapPanel(std::uint32_t trapId) {
  Queue("TrapIcons/" + AssetName(trapId), GetTrapUpgradeMessage(trapId, false));
}

void ShopUpgradePanelManager::DisplayUpgradedSkinPanel(std::int32_t skinId) {
  Queue("Skins/" + AssetName(static_cast<std::uint32_t>(skinId)),
        Format("ShopUpgradeManager.SkinUnlocked.Title", {Text("Skin.Name." + std::to_string(skinId))}));
}

void ShopUpgradePanelManager::DisplayCurrencyWin(std::int32_t amount, std::int32_t currency) {
  // Every code other than CURRENCY_COINS gets the gem picture and text.
  const bool coins = currency == CURRENCY_COINS;
  Queue(coins ? "Icons/GoldExchange4" : "Icons/InAppItem4",
        Format(coins ? "Homescreen.SpinWheel.WonGold" : "Homescreen.SpinWheel.WonGems", {std::to_string(amount)}));
}

void ShopUpgradePanelManager::ProcessQueue() {
  auto* root = IShopRoot::getInstance();
  if (!root || upgradedItemPanelQueue.empty() || Current()) return;
  ShopPanelArgs args;
  args.picture = upgradedItemPanelQueue.front().picture;
  args.title = upgradedItemPanelQueue.front().text;
  auto panel = root->MakePanel(ShopPanelKind::ItemUpgraded, args);
  // Without a panel the pair stays first in the queue for the next call.
  if (!panel) return;
  // The pair is taken off and the panel made current before AddPopUp runs, so a nested
  // ProcessQueue call can neither show the same pair twice nor open a second pop-up.
  upgradedItemPanelQueue.pop_front();
  Current() = panel;
  panel->Dispatcher().AddEventListener(
      vodurozarorezi::events::PopUpEvent::POPUP_CLOSE,
      [](platform::core::Event&) {
        // The current panel must be cleared before ProcessQueue, which does nothing while one is
        // set.
        if (Current()) Current()->Dispatcher().RemoveEventListenersOf(&Current());
        Current().reset();
        ProcessQueue();
      },
      0, &Current());
  auto options = std::make_shared<popups::PopUpOptions>();
  options->CenterToScreen = true;
  options->ResizeToScreen = true;
  options->PrivateModeal = true;
  options->AnimationType = popups::PopUpAnimationType::ANIMATION_NONE;
  options->ResizeScaleRatio = RESIZE_SCALE_RATIO;
  options->Width = panel->PanelWidth();
  options->Height = panel->PanelHeight();
  root->AddPopUp(panel, options);
  root->EvaluateAchievement(0);
}

std::shared_ptr<IShopPanel> ShopUpgradePanelManager::CurrentPanel() { return Current(); }

std::string ShopUpgradePanelManager::GetPlayerUpgradeMessage(bool forLocalNotification) {
  auto hero = Hero();
  // The plain text names the level the hero has now; the reminder is written while the upgrade
  // still runs and names the level to come. At level 4 that is 4 and 5; without a hero, 1 and 2.
  const std::uint32_t level = (hero ? hero->Level : 1) + (forLocalNotification ? 1 : 0);
  return Format("ShopUpgradeManager.PlayerUpgraded.Title", {std::to_string(level)});
}

std::string ShopUpgradePanelManager::GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification) {
  auto hero = Hero();
  auto trap = hero ? hero->GetTrap(trapId) : nullptr;
  // A missing trap counts as level 0. A reminder for a trap at level 0 gives 1 and so the
  // "unlocked" text; at level 1 it gives 2 and the "upgraded" text.
  const std::uint32_t level = (trap ? trap->TrapLvl : 0) + (forLocalNotification ? 1 : 0);
  const std::string name = Text("Trap.Name." + std::to_string(trapId));
  if (level > 1) return Format("ShopUpgradeManager.TrapUpgraded.Title", {name, std::to_string(level)});
  return Format("ShopUpgradeManager.TrapUnlocked.Title", {name});
}

void ShopUpgradePanelManager::Reset() {
  upgradedItemPanelQueue.clear();
  // Without its listener, a later close of the forgotten pop-up no longer touches the current one
  // or the queue.
  if (Current()) Current()->Dispatcher().RemoveEventListenersOf(&Current());
  Current().reset();
}

}  // namespace vodurozarorezi::hedgewick::shop
