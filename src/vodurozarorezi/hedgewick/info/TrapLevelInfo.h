// One level of one trap kind in the configuration.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class TrapLevelInfo {
 public:
  std::int32_t LevelId = 0;
  std::int32_t RequireXpLevel = 0;
  std::int32_t UpgradeCost = 0;
  double Health = 0;
  double Attack = 0;
  double Range = 0;
  double Cooldown = 0;
  double UpgradeTime = 0;
};

}  // namespace vodurozarorezi::hedgewick::info
