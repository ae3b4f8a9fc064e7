// One kind a burst may release, with its weight in the burst's random choice.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages::spawns {

struct SpawnWaveMonsterInfo {
  std::int32_t MonsterId = 0;
  std::int32_t MonsterOdds = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
