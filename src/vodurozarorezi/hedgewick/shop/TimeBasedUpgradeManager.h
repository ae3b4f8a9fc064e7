// The running timed upgrades of the save (one hero upgrade and one per trap kind at most): they
// complete by themselves on a 1000 ms check while Start()ed, or at once on finish-now; each has a
// local notification under its item's UniqueId, and every change is announced by "change".
// Decoding builds a plain manager (no timer); the root Start()s the save's manager.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Timer.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/shop/IShopServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"

namespace vodurozarorezi::hedgewick::shop {

class TimeBasedUpgradeManager : public platform::codec::Record<TimeBasedUpgradeManager>,
                                public platform::core::EventDispatcher {
 public:
  static inline const std::string CHANGE = "change";
  static constexpr double CHECK_DELAY_MS = 1000;
  static inline const std::string NOTIFICATION_TITLE_KEY = "Local.Notification.Upgrade.Completed.Title";

  TimeBasedUpgradeManager() = default;
  ~TimeBasedUpgradeManager() override;

  std::vector<std::shared_ptr<ShopItemInfo>> Traps;
  std::shared_ptr<ShopItemInfo> PlayerUpgradeInfo;

  // Makes and starts the check timer unless one exists.
  void Start();
  // The hero of the save this manager belongs to. A bound manager acts only while that hero is
  // the adopted save's (the root's), so the manager of a replaced save never raises the hero or
  // the traps of the save that replaced it.
  void BindTo(std::weak_ptr<attributes::PlayerAttributes> hero);
  // Stops and drops the check timer; the items stay. Safe during a check.
  void Dispose();
  bool IsChecking() const { return timer != nullptr; }

  // Starts the hero upgrade from the save's hero (notified when dispatch is true) and sends
  // "change"; nothing while one runs or without a hero. The caller saves the profile.
  void SetPlayerUpgradeReadyTime(double length, bool dispatch = true);
  std::shared_ptr<ShopItemInfo> GetTrapUpgrade(std::int32_t trapId) const;
  // Starts an owned trap's upgrade and saves the profile; with dispatch, notifies and sends
  // "change". Nothing while that trap's upgrade runs or when the save does not own the trap.
  void AddTrapUpgrade(std::int32_t trapId, double length, bool dispatch = true);
  void RemoveTrapUpgrade(const std::shared_ptr<ShopItemInfo>& item);
  // Finish-now. False, changing nothing, when there is nothing to complete (no running hero
  // upgrade, no running upgrade of that trap, or no hero to raise): charge only after true.
  bool UpgradePlayer();
  bool ExpressUpgrade(std::int32_t trapId);
  // The hero item (when one runs) and every trap item, earliest ReadyTime first.
  std::vector<std::shared_ptr<ShopItemInfo>> GetAllUpgradesInfo() const;

  static void DeclareMembers(platform::codec::Members<TimeBasedUpgradeManager>& m);

 private:
  void Check();
  void CompleteTrap(std::int32_t trapId);
  void Notify(const ShopItemInfo& item, const std::string& message) const;
  void SendChange();
  std::shared_ptr<attributes::PlayerAttributes> Hero(const std::shared_ptr<IShopServices>& services) const;

  std::unique_ptr<platform::core::Timer> timer;
  std::weak_ptr<attributes::PlayerAttributes> boundHero;
  bool bound = false;
};

}  // namespace vodurozarorezi::hedgewick::shop
