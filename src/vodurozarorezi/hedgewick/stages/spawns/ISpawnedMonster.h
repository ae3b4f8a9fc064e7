// What the spawner reads of a minion it released: the wave, spot and burst it came from. A
// minion made outside the spawner has the wave index -1.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages::spawns {

class ISpawnedMonster {
 public:
  virtual ~ISpawnedMonster() = default;

  virtual std::int32_t SpawnWaveIndex() const = 0;
  virtual std::int32_t SpawnSpotIndex() const = 0;
  virtual std::int32_t SpawnSpotWaveIndex() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
