// The stage's wave clock. Every frame it ticks every spot of every wave of the current season
// map, releases a spot's minions one per interval once its start has passed, and reports each
// release ("spawn") to the stage, which builds the minion. It counts the waves reached over the
// run, reports the end of the season's releases ("spawn_finish"), brings waiting groups closer
// on a season the player has passed before, and takes over the other device's spawner state.
//
// A wave with no group in use is finished when the count of finished waves reaches it, and a
// season without waves reports its end on its first running frame, so no season stalls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnerStage.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SeasonWaves.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnParams.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class StageSpawner : public platform::core::EventDispatcher {
 public:
  // Fast-forward: no skip below this distance to the house, the whole skip from the second on.
  static constexpr double FAST_FORWARD_MIN_DISTANCE = 1000;
  static constexpr double FAST_FORWARD_FULL_DISTANCE = 3600;
  static constexpr double FAST_FORWARD_MAX_MS = 10000;

  explicit StageSpawner(ISpawnerStage& stage);
  ~StageSpawner() override;

  // Stops listening to the previous season map and listens to this one.
  void SetMap(std::shared_ptr<SeasonWaves> map);
  const std::shared_ptr<SeasonWaves>& Map() const { return map; }
  // Once a frame with the frame's milliseconds (0 while paused or frozen).
  void Update(double ms);

  // The spots of the current wave; null when there is none.
  const std::vector<std::shared_ptr<SpawnSpot>>* SpawnSpots() const;
  // The spots of the current, previous and next waves, position by position; null when there
  // is no current wave. Refills one kept list.
  const std::vector<std::shared_ptr<SpawnSpot>>* ActiveSpawnSpots();
  // The Index of the first wave holding the spot; 0 when none does.
  std::int32_t GetWaveIndexForSpot(const std::shared_ptr<SpawnSpot>& spot) const;
  // Counts the removal of a released minion at its spot (minions of no wave change nothing).
  void MonsterRemoved(const std::shared_ptr<ISpawnedMonster>& monster);

  // The spawner state as the other device receives it.
  std::shared_ptr<socketgamedata::SocketGameDataSpawnerInfo> GetSpawnerState() const;
  // Takes over the other device's state; nodes the local season lacks change nothing.
  void UpdateFromSocket(const socketgamedata::SocketGameDataSpawnerInfo& record);
  void Dispose();

  // The number of the wave in progress, counted over the whole run.
  std::int32_t TotalWaves = 0;
  // While false no clock moves.
  bool Active = true;

 private:
  void Spawn(SpawnSpot& spot);
  void FillHostParams(const SpawnSpot& spot, const SpawnSpotWave& burst, SpawnParams& params) const;
  std::int32_t WaveIndexOf(const SpawnSpot* spot) const;
  void OnWaveFinish();
  bool AdvanceAfterWaveFinish();
  void FinishReachedEmptyWaves();
  void OnSpotAllMonsterDead(platform::core::Event& event);
  void FastForward(double skip);

  ISpawnerStage* stage;
  std::shared_ptr<SeasonWaves> map;
  bool emptySeasonReported = false;
  std::vector<std::shared_ptr<SpawnSpot>> activeSpots;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
