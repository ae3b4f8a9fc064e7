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

// Decoding builds a save with the default constructor, which binds nothing: a stored or
// downloaded save is plain data until readiness adopts its parts. New saves come from Create.
class HedgewickSave : public platform::codec::Record<HedgewickSave> {
 public:
  static constexpr std::uint32_t FIRST_TRAP_ID = 501;

  // createNew: a new wallet, hero, settings and timed-upgrade manager; otherwise the root's
  // current parts (any may be null). A hero that owns no trap is then given trap 501 at level 1.
  static std::shared_ptr<HedgewickSave> Create(bool createNew = false);

  // A stored save whose hero owns no trap while its line-up names traps lost them: each trap the
  // line-up names comes back at level 1. True when something was repaired.
  bool RepairTraps();

  // TrapLvl of the first owned trap of that id; -1 when it is not owned (or there is no hero).
  std::int32_t GetTrapLevel(std::uint32_t trapId) const;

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
