// One level of one minion kind in the configuration.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class MonsterLevelInfo {
 public:
  std::int32_t LevelId = 0;
  double Health = 0;
  double Attack = 0;
  double Speed = 0;
  double Xp = 0;
  std::int32_t EnergyReward = 0;
  std::int32_t Cooldown = 0;
  std::int32_t ProjectileCooldown = 0;
  double Range = 0;
};

}  // namespace vodurozarorezi::hedgewick::info
