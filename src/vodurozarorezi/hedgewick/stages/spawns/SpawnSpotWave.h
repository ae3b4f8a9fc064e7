// One burst of a spawn spot: how many minions, from when on the spot's clock, how far apart,
// of which kinds, and how many of them were released and removed so far.
#pragma once

#include <cstdint>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/spawns/SpawnWaveMonsterInfo.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnSpotWave {
 public:
  SpawnSpotWave(std::int32_t waveStartAt, std::int32_t waveMonsterAmount, std::int32_t timeBetweenMonsters,
                std::vector<SpawnWaveMonsterInfo> monsters = {})
      : WaveMonsterAmount(waveMonsterAmount),
        TimeBetweenMonsters(timeBetweenMonsters),
        WaveStartAt(waveStartAt),
        Monsters(std::move(monsters)) {}

  void Dispose() { Monsters.clear(); }

  std::int32_t Index = 0;
  bool WaveFinished = false;
  std::int32_t WaveMonsterSpawned = 0;
  std::int32_t WaveMonsterDied = 0;
  std::int32_t WaveMonsterAmount;
  // Milliseconds counted since the burst's last release.
  double CurrentTimeBetweenMonsters = 0;
  std::int32_t TimeBetweenMonsters;
  // Milliseconds on the spot's clock at which the burst begins.
  std::int32_t WaveStartAt;
  std::vector<SpawnWaveMonsterInfo> Monsters;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
