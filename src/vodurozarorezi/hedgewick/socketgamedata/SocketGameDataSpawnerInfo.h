// The spawner state in the game-data exchange: the current wave, the waves reached and one node per wave.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerSpotInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataSpawnerInfo : public platform::codec::Record<SocketGameDataSpawnerInfo> {
 public:
  std::int32_t CurrentWaveIndex = 0;
  std::int32_t TotalWaves = 0;
  std::vector<std::shared_ptr<SocketGameDataSpawnerSpotInfo>> AllSpots;

  static void DeclareMembers(platform::codec::Members<SocketGameDataSpawnerInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
