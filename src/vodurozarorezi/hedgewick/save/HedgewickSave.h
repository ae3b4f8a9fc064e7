// The game save of one user: wallet, hero progress, settings, running timed upgrades, times and score.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::save {

class HedgewickSave : public platform::codec::Record<HedgewickSave> {
 public:
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop;
  std::shared_ptr<attributes::PlayerAttributes> PlayerUpgrade;
  std::shared_ptr<settings::GameSettings> Settings;
  std::shared_ptr<hedgewick::shop::TimeBasedUpgradeManager> TimerBasedUpgradeManager;
  double Last24HoursGiftRedeemTime = 0;
  double NextFacebookInviteRedeemTime = 0;
  double BestScore = 0;
  std::int32_t SelectedSeason = 0;

  static void DeclareMembers(platform::codec::Members<HedgewickSave>& m);
};

}  // namespace vodurozarorezi::hedgewick::save
