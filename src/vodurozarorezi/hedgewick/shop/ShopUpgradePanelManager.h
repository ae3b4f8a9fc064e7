// Tells the player, one pop-up at a time, that an item was upgraded, unlocked or won. Pop-ups
// wait in a queue until the home screen's intro is over; the home screen then works the queue
// off through ProcessQueue. Also composes the upgrade texts of the timed upgrades' reminders.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::shop {

class ShopUpgradePanelManager {
 public:
  static constexpr std::int32_t CURRENCY_COINS = 0;
  static constexpr std::int32_t CURRENCY_DIAMONDS = 1;
  static constexpr double RESIZE_SCALE_RATIO = 0.9;

  struct QueuedPanel {
    std::string picture;  // texture name of the global atlas
    std::string text;
  };
  static std::deque<QueuedPanel> upgradedItemPanelQueue;

  static void DisplayUpgradedPlayerPanel();
  static void DisplayUpgradedTrapPanel(std::uint32_t trapId);
  static void DisplayUpgradedSkinPanel(std::int32_t skinId);
  static void DisplayCurrencyWin(std::int32_t amount, std::int32_t currency);
  // Shows the next queued pop-up when none of this class is on screen.
  static void ProcessQueue();
  static std::shared_ptr<IShopPanel> CurrentPanel();

  static std::string GetPlayerUpgradeMessage(bool forLocalNotification);
  static std::string GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification);

  // Empties the queue and forgets the pop-up (tests, and the end of the run).
  static void Reset();

 private:
  static void Queue(std::string picture, std::string text);
};

}  // namespace vodurozarorezi::hedgewick::shop
