// One node of the spawner tree (a wave, a spawn spot or a spot wave) in the game-data exchange.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataSpawnerSpotInfo : public platform::codec::Record<SocketGameDataSpawnerSpotInfo> {
 public:
  std::int32_t CurrentIndex = 0;
  std::int32_t MonsterCount = 0;
  std::int32_t MonsterSpawn = 0;
  std::int32_t MonsterDied = 0;
  bool SpawnFinished = false;
  bool SpawnAllMonsterDied = false;
  double CurrentTime = std::numeric_limits<double>::quiet_NaN();
  std::int32_t CurrentWaveIndex = 0;
  std::vector<std::shared_ptr<SocketGameDataSpawnerSpotInfo>> AllSpots;

  static void DeclareMembers(platform::codec::Members<SocketGameDataSpawnerSpotInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
