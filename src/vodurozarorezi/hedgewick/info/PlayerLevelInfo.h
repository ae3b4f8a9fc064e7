// One hero skill level of the configuration: requirement, price, stats and upgrade time.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class PlayerLevelInfo {
 public:
  std::int32_t LevelId = 0;
  std::int32_t RequireXpLevel = 0;
  std::int32_t UpgradeCost = 0;
  double Health = 0;
  double Attack = 0;
  double Range = 0;
  double Speed = 0;
  double UpgradeTime = 0;
  double AttackCooldown = 0;
  double Energy = 0;
};

}  // namespace vodurozarorezi::hedgewick::info
