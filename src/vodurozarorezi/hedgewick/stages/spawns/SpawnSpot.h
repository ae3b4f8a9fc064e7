// One group of minions of a wave, released at one spawn location. The spot runs its own clock
// from the start of play of the season and holds its bursts, of which the one in progress
// releases; it counts releases and removals and reports when it has no burst left and when all
// its minions are gone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpotInfo.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpotWave.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnSpot : public platform::core::EventDispatcher {
 public:
  // index: the spot's number within its season map, in file order from 0.
  SpawnSpot(std::shared_ptr<SpawnSpotInfo> location, std::int32_t index);

  const std::shared_ptr<SpawnSpotInfo>& SpawnPoint() const { return spawnPoint; }
  const std::vector<std::shared_ptr<SpawnSpotWave>>& SpawnWaves() const { return spawnSpotWaves; }
  // The first cell of the location's first route; (0, 0) for a location without a route.
  TilePoint CenterPoint() const;
  // The burst in progress's start less the spot's clock (negative once it has begun); 0 when no
  // burst is left.
  double CurrentTimeBeforeWave() const;
  // The burst at CurrentWaveIndex; null past the last.
  std::shared_ptr<SpawnSpotWave> CurrentSpotWave() const;
  std::shared_ptr<SpawnSpotWave> GetSpawnSpotWaveFromIndex(std::int32_t index) const;

  // Numbers the burst after those before it and adds its amount to MonsterCount.
  void AddSpotWave(std::shared_ptr<SpawnSpotWave> burst);
  void UpdateSpawnSpotInfo(std::shared_ptr<SpawnSpotInfo> location);
  // Counts one release of that burst and reports it.
  void MonsterSpawned(std::int32_t burstIndex);
  // Counts the removal of a minion of this spot; see the all-dead rule in the source.
  void MonsterDied(const std::shared_ptr<ISpawnedMonster>& monster);
  // Moves on to the next burst with the clock back at 0; reports the finish when none is left.
  void NextWave();
  // Advances the spot's clock, and the burst's interval count once the burst has begun.
  void Update(double ms);
  void Dispose();

  std::int32_t MonsterSpawn = 0;
  std::int32_t MonsterDead = 0;
  std::int32_t MonsterCount = 0;
  bool SpawnSpotFinished = false;
  bool SpawnSpotAllMonsterDied = false;
  std::int32_t Index;
  // Milliseconds on the spot's clock; back to 0 when the spot moves to its next burst.
  double CurrentTime = 0;
  std::int32_t CurrentWaveIndex = 0;

 private:
  bool AllBurstsFinished() const;

  std::shared_ptr<SpawnSpotInfo> spawnPoint;
  std::vector<std::shared_ptr<SpawnSpotWave>> spawnSpotWaves;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
