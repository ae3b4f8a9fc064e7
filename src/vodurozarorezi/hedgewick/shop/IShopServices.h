// What the timed upgrades and the daily gift need of the rest of the game: the adopted save's
// hero progress and gift time, the profile save, the local notifications and the upgrade
// pop-up queue with its texts. The root object provides it (ShopServices::Install).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/ILocalNotifications.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"

namespace vodurozarorezi::hedgewick::shop {

class IShopServices {
 public:
  virtual ~IShopServices() = default;

  // The root's BrotherUpgrade: the hero progress of the adopted save; null before readiness.
  virtual std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const = 0;
  // Last24HoursGiftRedeemTime of the adopted save (0 without one).
  virtual double Last24HoursGiftRedeemTime() const = 0;
  virtual void SetLast24HoursGiftRedeemTime(double time) = 0;
  // The profile's Save().
  virtual void SaveProfile() = 0;
  // The platform's local notifications; null where there are none.
  virtual platform::services::ILocalNotifications* LocalNotifications() const = 0;

  // The upgrade pop-up queue: its texts and its two upgrade pop-ups.
  virtual std::string GetPlayerUpgradeMessage(bool forLocalNotification) const = 0;
  virtual std::string GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification) const = 0;
  virtual void DisplayUpgradedPlayerPanel() = 0;
  virtual void DisplayUpgradedTrapPanel(std::uint32_t trapId) = 0;
};

}  // namespace vodurozarorezi::hedgewick::shop
