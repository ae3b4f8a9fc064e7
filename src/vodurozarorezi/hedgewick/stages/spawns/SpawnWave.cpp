/*
 * Gathers the events of its spots into sums and wave-level reports. AddSpot hooks four listeners
 * to a spot; from then on releases and removals raise the sums, and the finish and all-dead
 * reports go out once all spots carry the matching flag. The listeners hold this wave as a raw
 * pointer, so both the destructor and Dispose take them off the spots, which may outlive the wave.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnWave.h"

#include <algorithm>

#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

SpawnWave::~SpawnWave() {
  for (const auto& spot : spawnSpots) spot->RemoveEventListenersOf(this);
}

std::shared_ptr<SpawnSpot> SpawnWave::GetSpawnSpotByIndex(std::int32_t index) const {
  auto it = std::find_if(spawnSpots.begin(), spawnSpots.end(), [index](const auto& s) { return s->Index == index; });
  return it == spawnSpots.end() ? nullptr : *it;
}

void SpawnWave::AddSpot(std::shared_ptr<SpawnSpot> spot) {
  if (!spot) return;
  spot->AddEventListener(
      SpawnEvent::SPAWNSPOT_FINISH, [this](platform::core::Event&) { OnSpotFinish(); }, 0, this);
  spot->AddEventListener(
      SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD, [this](platform::core::Event& e) { OnSpotAllMonsterDead(e); }, 0, this);
  spot->AddEventListener(
      SpawnEvent::SPAWNSPOT_MONSTERDEAD, [this](platform::core::Event&) { ++MonsterDied; }, 0, this);
  spot->AddEventListener(
      SpawnEvent::SPAWNSPOT_MONSTERSPAWN, [this](platform::core::Event&) { ++MonsterSpawn; }, 0, this);
  // The amount is read once, here, so a spot needs its bursts before it is added: bursts of 5 and
  // 3 add 8.
  MonsterCount += spot->MonsterCount;
  spawnSpots.push_back(std::move(spot));
}

void SpawnWave::FinishEmpty() {
  if (!spawnSpots.empty()) return;
  SpawnFinished = true;
  SpawnAllMonsterDied = true;
}

void SpawnWave::Dispose() {
  for (const auto& spot : spawnSpots) {
    spot->RemoveEventListenersOf(this);
    spot->Dispose();
  }
  spawnSpots.clear();
  RemoveAllEventListeners();
}

// Reported once: the other device's spawner state may already have marked the wave finished,
// and a second report would count the wave twice.
void SpawnWave::OnSpotFinish() {
  if (SpawnFinished) return;
  if (!std::all_of(spawnSpots.begin(), spawnSpots.end(), [](const auto& s) { return s->SpawnSpotFinished; })) return;
  SpawnFinished = true;
  SpawnEvent event(SpawnEvent::SPAWNWAVE_FINISH);
  DispatchEvent(event);
}

void SpawnWave::OnSpotAllMonsterDead(platform::core::Event& event) {
  const bool allDead =
      std::all_of(spawnSpots.begin(), spawnSpots.end(), [](const auto& s) { return s->SpawnSpotAllMonsterDied; });
  // The flag is raised before the report and stops a second one; the spot's own event is still
  // passed on below.
  if (allDead && !SpawnAllMonsterDied) {
    SpawnAllMonsterDied = true;
    SpawnEvent waveDead(SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD);
    DispatchEvent(waveDead);
  }
  // The payload is shared, so the index written here reaches the listeners of the forwarded event.
  if (auto params = SpawnEvent::ParamsOf(event)) params->SpawnWaveIndex = Index;
  DispatchEvent(event);
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
