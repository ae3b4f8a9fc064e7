// The spawn indexes a released minion carries: every minion derives from it, and the stage
// copies the release's indexes onto it (SetSpawnOrigin). A minion made outside the spawner keeps
// wave and spot index -1.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnParams.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnOrigin : public ISpawnedMonster {
 public:
  std::int32_t SpawnWaveIndex() const override { return waveIndex; }
  std::int32_t SpawnSpotIndex() const override { return spotIndex; }
  std::int32_t SpawnSpotWaveIndex() const override { return spotWaveIndex; }

  void SetSpawnOrigin(const SpawnParams& params) {
    waveIndex = params.SpawnWaveIndex;
    spotIndex = params.SpawnSpotIndex;
    spotWaveIndex = params.SpawnSpotWaveIndex;
  }

 private:
  std::int32_t waveIndex = -1;
  std::int32_t spotIndex = -1;
  std::int32_t spotWaveIndex = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
