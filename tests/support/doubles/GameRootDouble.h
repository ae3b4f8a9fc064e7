// The root's live parts of the save (wallet, hero progress, settings) as the save, the HUD and
// the shop managers reach them; install it with IGameRoot::SetInstance.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/save/IGameRoot.h"

namespace doubles {

class GameRootDouble : public vodurozarorezi::hedgewick::save::IGameRoot {
 public:
  std::shared_ptr<vodurozarorezi::shop::ShopManager> Shop() const override { return shop; }
  std::shared_ptr<vodurozarorezi::hedgewick::attributes::PlayerAttributes> BrotherUpgrade() const override {
    return hero;
  }
  std::shared_ptr<vodurozarorezi::hedgewick::settings::GameSettings> Settings() const override { return settings; }
  std::shared_ptr<vodurozarorezi::hedgewick::shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager()
      const override {
    return nullptr;
  }

  std::shared_ptr<vodurozarorezi::shop::ShopManager> shop = std::make_shared<vodurozarorezi::shop::ShopManager>();
  std::shared_ptr<vodurozarorezi::hedgewick::attributes::PlayerAttributes> hero =
      std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
  std::shared_ptr<vodurozarorezi::hedgewick::settings::GameSettings> settings =
      std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
};

}  // namespace doubles
