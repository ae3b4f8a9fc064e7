/*
 * Keeps a spot's bursts in order and turns releases and removals into counts and events.
 * AddSpotWave fills the list; then Update moves the clock, MonsterSpawned counts a release, and
 * NextWave turns to the following burst. MonsterDied works back from the burst index a minion
 * carries and may pull a waiting burst forward. CurrentWaveIndex and CurrentTime are the shared
 * state: together they decide which burst is in progress and how long it still waits.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpot.h"

#include <algorithm>

#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

SpawnSpot::SpawnSpot(std::shared_ptr<SpawnSpotInfo> location, std::int32_t index)
    : Index(index), spawnPoint(std::move(location)) {}

TilePoint SpawnSpot::CenterPoint() const {
  if (!spawnPoint || spawnPoint->SpawnSpotPoints.empty() || spawnPoint->SpawnSpotPoints.front().empty()) return {};
  return spawnPoint->SpawnSpotPoints.front().front();
}

double SpawnSpot::CurrentTimeBeforeWave() const {
  auto burst = CurrentSpotWave();
  return burst ? burst->WaveStartAt - CurrentTime : 0;
}

std::shared_ptr<SpawnSpotWave> SpawnSpot::CurrentSpotWave() const {
  if (CurrentWaveIndex < 0 || static_cast<std::size_t>(CurrentWaveIndex) >= spawnSpotWaves.size()) return nullptr;
  return spawnSpotWaves[static_cast<std::size_t>(CurrentWaveIndex)];
}

std::shared_ptr<SpawnSpotWave> SpawnSpot::GetSpawnSpotWaveFromIndex(std::int32_t index) const {
  auto it = std::find_if(spawnSpotWaves.begin(), spawnSpotWaves.end(),
                         [index](const auto& burst) { return burst->Index == index; });
  return it == spawnSpotWaves.end() ? nullptr : *it;
}

void SpawnSpot::AddSpotWave(std::shared_ptr<SpawnSpotWave> burst) {
  if (!burst) return;
  // The size before the push is the burst's position, so numbers run from 0 without gaps.
  burst->Index = static_cast<std::int32_t>(spawnSpotWaves.size());
  MonsterCount += burst->WaveMonsterAmount;
  spawnSpotWaves.push_back(std::move(burst));
}

void SpawnSpot::UpdateSpawnSpotInfo(std::shared_ptr<SpawnSpotInfo> location) { spawnPoint = std::move(location); }

void SpawnSpot::MonsterSpawned(std::int32_t burstIndex) {
  auto burst = GetSpawnSpotWaveFromIndex(burstIndex);
  if (!burst) return;
  ++burst->WaveMonsterSpawned;
  ++MonsterSpawn;
  SpawnEvent event(SpawnEvent::SPAWNSPOT_MONSTERSPAWN);
  DispatchEvent(event);
}

// A finished burst lets a later burst that has not begun start at once instead of reporting
// the spot all dead; only when every burst is finished is the spot all dead.
void SpawnSpot::MonsterDied(const std::shared_ptr<ISpawnedMonster>& monster) {
  if (!monster) return;
  auto burst = GetSpawnSpotWaveFromIndex(monster->SpawnSpotWaveIndex());
  if (!burst) return;
  ++burst->WaveMonsterDied;
  ++MonsterDead;
  SpawnEvent dead(SpawnEvent::SPAWNSPOT_MONSTERDEAD);
  DispatchEvent(dead);
  // Only the removal that brings the count level with the amount goes on; one beyond it does not
  // finish the burst again.
  if (burst->WaveMonsterDied != burst->WaveMonsterAmount) return;
  burst->WaveFinished = true;
  // With a start at 5000 and the clock at 1200, setting the start to 0 turns the time left from
  // 3800 into -1200, so the burst is due at the next check.
  if (auto current = CurrentSpotWave(); current && current->WaveStartAt > 0) {
    current->WaveStartAt = 0;
    return;
  }
  if (!AllBurstsFinished()) return;
  SpawnSpotAllMonsterDied = true;
  auto params = std::make_shared<SpawnParams>();
  params->SpawnSpotIndex = Index;
  params->SpawnSpotWaveIndex = burst->Index;
  params->Monster = monster;
  SpawnEvent allDead(SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD, params);
  DispatchEvent(allDead);
}

void SpawnSpot::NextWave() {
  // Past the last burst the index equals the list size and CurrentSpotWave gives null. With the
  // clock back at 0, the next burst's start counts from this moment.
  ++CurrentWaveIndex;
  CurrentTime = 0;
  if (CurrentSpotWave()) return;
  SpawnSpotFinished = true;
  SpawnEvent event(SpawnEvent::SPAWNSPOT_FINISH);
  DispatchEvent(event);
}

void SpawnSpot::Update(double ms) {
  CurrentTime += ms;
  auto burst = CurrentSpotWave();
  // The clock must be strictly past the start, so a burst reached exactly on its start counts
  // nothing yet.
  if (burst && CurrentTime > burst->WaveStartAt) burst->CurrentTimeBetweenMonsters += ms;
}

void SpawnSpot::Dispose() {
  RemoveAllEventListeners();
  spawnPoint.reset();
  for (const auto& burst : spawnSpotWaves) burst->Dispose();
  spawnSpotWaves.clear();
}

bool SpawnSpot::AllBurstsFinished() const {
  return std::all_of(spawnSpotWaves.begin(), spawnSpotWaves.end(), [](const auto& b) { return b->WaveFinished; });
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
