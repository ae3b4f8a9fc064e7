// What the save asks of the root: the live parts of the adopted save (wallet, hero progress,
// settings, timed upgrades), any of which may be null. The root registers itself while it lives.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::save {

class IGameRoot {
 public:
  virtual ~IGameRoot() = default;
  virtual std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const = 0;
  virtual std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const = 0;
  virtual std::shared_ptr<settings::GameSettings> Settings() const = 0;
  virtual std::shared_ptr<hedgewick::shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const = 0;

  // The registered root, or null. Registering also lets owned traps ask the root's timed-upgrade
  // manager whether they are free (TrapAttributes::IsAvailable); null unregisters.
  static IGameRoot* getInstance();
  static void SetInstance(IGameRoot* root);
};

}  // namespace vodurozarorezi::hedgewick::save
