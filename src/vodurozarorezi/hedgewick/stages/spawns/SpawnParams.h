// The payload of the spawn events: on a release, the kind, route and spawn indexes of the minion
// to build; on a spot's all-dead report, the minion whose removal finished the spot.
#pragma once

#include <cstdint>
#include <memory>

#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"
#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnParams {
 public:
  TilePath Path;
  std::int32_t TypeId = 0;
  std::int32_t SpawnSpotIndex = 0;
  std::int32_t SpawnWaveIndex = 0;
  std::int32_t SpawnSpotWaveIndex = 0;
  std::shared_ptr<ISpawnedMonster> Monster;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
