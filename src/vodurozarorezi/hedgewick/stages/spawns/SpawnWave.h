// One wave of a season: its spawn spots in file order and the counts summed over them. It reports
// once when none of its spots has a burst left, once when all its spots have all their minions
// gone, and passes each spot's all-dead report on with its own index added.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpot.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnWave : public platform::core::EventDispatcher {
 public:
  explicit SpawnWave(std::int32_t index) : Index(index) {}
  ~SpawnWave() override;

  const std::vector<std::shared_ptr<SpawnSpot>>& SpawnSpots() const { return spawnSpots; }
  std::shared_ptr<SpawnSpot> GetSpawnSpotByIndex(std::int32_t index) const;
  // Appends the spot, listens to it and adds its MonsterCount to the wave's.
  void AddSpot(std::shared_ptr<SpawnSpot> spot);
  // A wave without spots has nothing to release or lose: marks it finished and all dead.
  void FinishEmpty();
  void Dispose();

  std::int32_t Index;
  std::int32_t MonsterSpawn = 0;
  std::int32_t MonsterCount = 0;
  std::int32_t MonsterDied = 0;
  bool SpawnFinished = false;
  bool SpawnAllMonsterDied = false;

 private:
  void OnSpotFinish();
  void OnSpotAllMonsterDead(platform::core::Event& event);

  std::vector<std::shared_ptr<SpawnSpot>> spawnSpots;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
