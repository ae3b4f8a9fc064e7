/*
 * Runs the releases of a season and carries their state between devices. Update ticks the spots
 * and hands a due one to Spawn, which counts the release, sends the spawn event and may end the
 * burst; the resulting finish reports come back through the season map to OnWaveFinish, which
 * moves CurrentWaveIndex on. Removals enter at MonsterRemoved, and a spot's all-dead report may
 * then shorten the wait of others. GetSpawnerState and UpdateFromSocket write and read the same
 * tree of wave, spot and burst nodes. SetMap has to come first: without a map there is nothing to
 * tick.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::spawns {
namespace {

using socketgamedata::SocketGameDataSpawnerSpotInfo;

// The first minion needs only the start to have passed, later ones the interval too. With a start
// at 2000, an interval of 500 and frames of 16 ms, the first comes at 2016 and the next 32 frames
// later, at 512 ms; the 12 ms over are dropped because Spawn sets the count to 0.
bool ShouldRelease(const SpawnSpot& spot) {
  auto burst = spot.CurrentSpotWave();
  if (!burst || spot.CurrentTimeBeforeWave() >= 0) return false;
  return burst->WaveMonsterSpawned == 0 || (burst->WaveMonsterSpawned < burst->WaveMonsterAmount &&
                                            burst->CurrentTimeBetweenMonsters >= burst->TimeBetweenMonsters);
}

// Gives null for an index outside the list, such as the -1 of a minion made outside the spawner or
// the neighbour before the first wave.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

void Send(platform::core::EventDispatcher& from, const std::string& type) {
  SpawnEvent event(type);
  from.DispatchEvent(event);
}

// CurrentTime means the interval count in a burst node but the spot's clock in a spot node. The
// burst's start, interval and kinds are not written, so the receiver keeps its own.
std::shared_ptr<SocketGameDataSpawnerSpotInfo> BurstNode(const SpawnSpotWave& burst) {
  auto node = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  node->CurrentIndex = burst.Index;
  node->CurrentTime = burst.CurrentTimeBetweenMonsters;
  node->MonsterCount = burst.WaveMonsterAmount;
  node->MonsterDied = burst.WaveMonsterDied;
  node->MonsterSpawn = burst.WaveMonsterSpawned;
  node->SpawnFinished = burst.WaveFinished;
  return node;
}

std::shared_ptr<SocketGameDataSpawnerSpotInfo> SpotNode(const SpawnSpot& spot) {
  auto node = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  node->CurrentIndex = spot.Index;
  node->CurrentWaveIndex = spot.CurrentWaveIndex;
  node->CurrentTime = spot.CurrentTime;
  node->MonsterCount = spot.MonsterCount;
  node->MonsterDied = spot.MonsterDead;
  node->MonsterSpawn = spot.MonsterSpawn;
  node->SpawnAllMonsterDied = spot.SpawnSpotAllMonsterDied;
  node->SpawnFinished = spot.SpawnSpotFinished;
  for (const auto& burst : spot.SpawnWaves()) node->AllSpots.push_back(BurstNode(*burst));
  return node;
}

std::shared_ptr<SocketGameDataSpawnerSpotInfo> WaveNode(const SpawnWave& wave) {
  auto node = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  node->CurrentIndex = wave.Index;
  node->MonsterCount = wave.MonsterCount;
  node->MonsterDied = wave.MonsterDied;
  node->MonsterSpawn = wave.MonsterSpawn;
  node->SpawnAllMonsterDied = wave.SpawnAllMonsterDied;
  node->SpawnFinished = wave.SpawnFinished;
  for (const auto& spot : wave.SpawnSpots()) node->AllSpots.push_back(SpotNode(*spot));
  return node;
}

void ApplyBurst(SpawnSpotWave& burst, const SocketGameDataSpawnerSpotInfo& node) {
  burst.Index = node.CurrentIndex;
  // A NaN count would fail every comparison with the interval, and a burst already under way would
  // release nothing more; the local count stays instead.
  if (std::isfinite(node.CurrentTime)) burst.CurrentTimeBetweenMonsters = node.CurrentTime;
  burst.WaveMonsterAmount = node.MonsterCount;
  burst.WaveMonsterDied = node.MonsterDied;
  burst.WaveMonsterSpawned = node.MonsterSpawn;
  burst.WaveFinished = node.SpawnFinished;
}

void ApplySpot(SpawnSpot& spot, const SocketGameDataSpawnerSpotInfo& node) {
  spot.CurrentWaveIndex = node.CurrentWaveIndex;
  spot.Index = node.CurrentIndex;
  // Fractions are cut, so 1234.7 becomes 1234. A value that is not finite leaves the local clock
  // as it is, since no later tick could bring such a clock back to a number.
  if (std::isfinite(node.CurrentTime)) spot.CurrentTime = std::trunc(node.CurrentTime);
  spot.MonsterCount = node.MonsterCount;
  spot.MonsterDead = node.MonsterDied;
  spot.MonsterSpawn = node.MonsterSpawn;
  spot.SpawnSpotAllMonsterDied = node.SpawnAllMonsterDied;
  spot.SpawnSpotFinished = node.SpawnFinished;
  for (const auto& burstNode : node.AllSpots) {
    if (!burstNode) continue;
    if (auto burst = spot.GetSpawnSpotWaveFromIndex(burstNode->CurrentIndex)) ApplyBurst(*burst, *burstNode);
  }
}

// Writes the fields directly, so taking over a finished or all-dead flag sends no event. Index is
// kept equal to the list position because MonsterRemoved uses the wave index of a minion as a
// position.
void ApplyWave(SpawnWave& wave, std::int32_t position, const SocketGameDataSpawnerSpotInfo& node) {
  wave.Index = position;
  wave.MonsterCount = node.MonsterCount;
  wave.MonsterDied = node.MonsterDied;
  wave.MonsterSpawn = node.MonsterSpawn;
  wave.SpawnAllMonsterDied = node.SpawnAllMonsterDied;
  wave.SpawnFinished = node.SpawnFinished;
  for (const auto& spotNode : node.AllSpots) {
    if (!spotNode) continue;
    if (auto spot = wave.GetSpawnSpotByIndex(spotNode->CurrentIndex)) ApplySpot(*spot, *spotNode);
  }
}

}  // namespace

StageSpawner::StageSpawner(ISpawnerStage& stage) : stage(&stage) {}

// The listeners hold this spawner as a raw pointer, and the shared map may outlive it.
StageSpawner::~StageSpawner() {
  if (map) map->RemoveEventListenersOf(this);
}

void StageSpawner::SetMap(std::shared_ptr<SeasonWaves> newMap) {
  if (map) map->RemoveEventListenersOf(this);
  map = std::move(newMap);
  emptySeasonReported = false;
  if (!map) return;
  map->AddEventListener(
      SpawnEvent::SPAWNWAVE_FINISH, [this](platform::core::Event&) { OnWaveFinish(); }, 0, this);
  map->AddEventListener(
      SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD, [this](platform::core::Event& e) { DispatchEvent(e); }, 0, this);
  map->AddEventListener(
      SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD, [this](platform::core::Event& e) { OnSpotAllMonsterDead(e); }, 0, this);
}

void StageSpawner::Update(double ms) {
  if (!Active || !map) return;
  // Holds the season for the whole frame: a listener may call SetMap, and the loops below must
  // still walk a living object.
  const auto season = map;
  if (ms > 0 && season->SpawnWaves().empty()) {
    if (!emptySeasonReported) {
      // Set before the event goes out, so that a listener calling SetMap has its reset of the flag
      // kept for the new season.
      emptySeasonReported = true;
      Send(*this, SpawnEvent::SPAWN_FINISH);
    }
    return;
  }
  if (ms > 0) FinishReachedEmptyWaves();
  // By index, re-reading the lists: a listener of a release may change the season.
  for (std::size_t w = 0; w < season->SpawnWaves().size(); ++w) {
    const auto wave = season->SpawnWaves()[w];
    for (std::size_t s = 0; s < wave->SpawnSpots().size(); ++s) {
      const auto spot = wave->SpawnSpots()[s];
      spot->Update(ms);
      // One check per spot and frame: a frame of 200 ms releases one minion even where the
      // interval is 50.
      if (ShouldRelease(*spot)) Spawn(*spot);
    }
  }
}

// The order matters to listeners: the counts already include this minion when the spawn event goes
// out, while the spot still stands on the same burst. NextWave comes last and may set off the
// finish reports of spot, wave and season. The burst is held by a shared pointer because it is
// read again after the event.
void StageSpawner::Spawn(SpawnSpot& spot) {
  const auto burst = spot.CurrentSpotWave();
  burst->CurrentTimeBetweenMonsters = 0;
  spot.MonsterSpawned(burst->Index);
  auto params = std::make_shared<SpawnParams>();
  // On a device that is not the host the payload keeps its defaults: an empty path, kind 0 and
  // indexes 0.
  if (stage->IsHost()) FillHostParams(spot, *burst, *params);
  SpawnEvent event(SpawnEvent::SPAWN_MONSTER, params);
  DispatchEvent(event);
  if (burst->WaveMonsterSpawned >= burst->WaveMonsterAmount) spot.NextWave();
}

void StageSpawner::FillHostParams(const SpawnSpot& spot, const SpawnSpotWave& burst, SpawnParams& params) const {
  std::vector<std::shared_ptr<utils::RandomItem>> kinds;
  for (const auto& kind : burst.Monsters)
    kinds.push_back(std::make_shared<utils::RandomItem>(kind.MonsterId, kind.MonsterOdds));
  // The cast throws unless the item holds exactly an int32, which is the type of MonsterId put in
  // above. Without a pick, TypeId stays 0.
  if (auto picked = utils::Random::GetRandomItemByProbability(kinds))
    params.TypeId = std::any_cast<std::int32_t>(picked->GetObject());
  if (spot.SpawnPoint() && !spot.SpawnPoint()->SpawnSpotPoints.empty()) {
    const auto& paths = spot.SpawnPoint()->SpawnSpotPoints;
    // Rounds the draw to the nearest route: with 3 routes the range is 0 to 2, so 1.4 gives route
    // 1 and 1.5 gives route 2. The cap keeps a higher draw on the last route, and the check for an
    // empty list keeps size() - 1 from wrapping round.
    const double drawn = utils::Random::GetRandomNumberByMinMax(0, static_cast<double>(paths.size() - 1));
    params.Path = paths[std::min(static_cast<std::size_t>(std::floor(drawn + 0.5)), paths.size() - 1)];
  }
  params.SpawnSpotIndex = spot.Index;
  params.SpawnSpotWaveIndex = burst.Index;
  params.SpawnWaveIndex = WaveIndexOf(&spot);
}

// Waves may finish releasing out of file order: CurrentWaveIndex counts the finished ones.
void StageSpawner::OnWaveFinish() {
  // The wave now reached may have no spots, and then no spot event would ever finish it.
  if (AdvanceAfterWaveFinish()) FinishReachedEmptyWaves();
}

// Returns false at the end of the season, where the index stays on the last wave. Otherwise both
// counters move before the event, so listeners already read the new wave.
bool StageSpawner::AdvanceAfterWaveFinish() {
  if (static_cast<std::size_t>(map->CurrentWaveIndex) + 1 >= map->SpawnWaves().size()) {
    Send(*this, SpawnEvent::SPAWN_FINISH);
    return false;
  }
  ++TotalWaves;
  ++map->CurrentWaveIndex;
  Send(*this, SpawnEvent::SPAWNWAVE_FINISH);
  return true;
}

// With 3 waves of which the middle one is empty, the finish of the first moves the index to 1;
// this loop marks that wave and moves on to 2. The SpawnFinished test matters when the last wave
// is empty: the index stays on it, and without the test every running frame would report the end
// of the season again.
void StageSpawner::FinishReachedEmptyWaves() {
  for (auto wave = map->CurrentWave(); wave && wave->SpawnSpots().empty() && !wave->SpawnFinished;
       wave = map->CurrentWave()) {
    wave->FinishEmpty();
    if (!AdvanceAfterWaveFinish()) return;
  }
}

// On a season the player has passed before, killing a group's last minion far from the house
// brings every group that has not begun up to 10 s closer.
void StageSpawner::OnSpotAllMonsterDead(platform::core::Event& event) {
  // Only the host goes on, and only from index 2, so the first two waves bring no skip.
  if (!stage->IsHost() || map->CurrentWaveIndex <= 1) return;
  if (stage->MapCheckpoint() <= stage->CurrentStageMapIndexWithYear()) return;
  const auto params = SpawnEvent::ParamsOf(event);
  if (!params || !params->Monster) return;
  const double distance = stage->DistanceToHouse(*params->Monster);
  // Written as a negation so that a NaN distance is turned away too.
  if (!(distance >= FAST_FORWARD_MIN_DISTANCE)) return;
  // Grows linearly between the two distances: 2300 gives 1300 / 2600 * 10000 = 5000 ms, and from
  // 3600 on it stays at 10000.
  const double skip = std::min((distance - FAST_FORWARD_MIN_DISTANCE) /
                                   (FAST_FORWARD_FULL_DISTANCE - FAST_FORWARD_MIN_DISTANCE) * FAST_FORWARD_MAX_MS,
                               FAST_FORWARD_MAX_MS);
  FastForward(skip);
  // Sent after the clocks have moved, so the record holds the new times.
  if (stage->IsOnlineGame()) stage->SendSpawnerState();
}

void StageSpawner::FastForward(double skip) {
  for (const auto& wave : map->SpawnWaves())
    for (const auto& spot : wave->SpawnSpots())
      for (const auto& burst : spot->SpawnWaves())
        if (burst->WaveStartAt - spot->CurrentTime > 0) spot->CurrentTime += skip;
}

// The pointer leads into the wave's own list, so it must not be kept beyond the life of that wave.
const std::vector<std::shared_ptr<SpawnSpot>>* StageSpawner::SpawnSpots() const {
  auto wave = map ? map->CurrentWave() : nullptr;
  return wave ? &wave->SpawnSpots() : nullptr;
}

const std::vector<std::shared_ptr<SpawnSpot>>* StageSpawner::ActiveSpawnSpots() {
  activeSpots.clear();
  const auto current = map ? map->CurrentWave() : nullptr;
  if (!current) return nullptr;
  static const std::vector<std::shared_ptr<SpawnSpot>> none;
  const auto previous = At(map->SpawnWaves(), map->CurrentWaveIndex - 1);
  const auto next = At(map->SpawnWaves(), map->CurrentWaveIndex + 1);
  const std::array<const std::vector<std::shared_ptr<SpawnSpot>>*, 3> lists = {
      &current->SpawnSpots(), previous ? &previous->SpawnSpots() : &none, next ? &next->SpawnSpots() : &none};
  std::size_t longest = 0;
  for (const auto* list : lists) longest = std::max(longest, list->size());
  // Takes position 0 of current, previous and next, then position 1, and so on, passing over lists
  // that are too short. Current spots 1 and 2, previous 3 and next 4 and 5 come out as 1, 3, 4, 2,
  // 5. The next call overwrites this list.
  for (std::size_t p = 0; p < longest; ++p)
    for (const auto* list : lists)
      if (p < list->size()) activeSpots.push_back((*list)[p]);
  return &activeSpots;
}

std::int32_t StageSpawner::GetWaveIndexForSpot(const std::shared_ptr<SpawnSpot>& spot) const {
  return WaveIndexOf(spot.get());
}

// Compares addresses, not Index, since spots of different waves can share a number. A result of 0
// may also be the first wave.
std::int32_t StageSpawner::WaveIndexOf(const SpawnSpot* spot) const {
  if (!map || !spot) return 0;
  for (const auto& wave : map->SpawnWaves())
    for (const auto& candidate : wave->SpawnSpots())
      if (candidate.get() == spot) return wave->Index;
  return 0;
}

// The wave is looked up by position, the spot by its Index; if either lookup fails, nothing is
// counted.
void StageSpawner::MonsterRemoved(const std::shared_ptr<ISpawnedMonster>& monster) {
  if (!monster || !map) return;
  const auto wave = At(map->SpawnWaves(), monster->SpawnWaveIndex());
  if (!wave) return;
  if (auto spot = wave->GetSpawnSpotByIndex(monster->SpawnSpotIndex())) spot->MonsterDied(monster);
}

std::shared_ptr<socketgamedata::SocketGameDataSpawnerInfo> StageSpawner::GetSpawnerState() const {
  auto record = std::make_shared<socketgamedata::SocketGameDataSpawnerInfo>();
  record->TotalWaves = TotalWaves;
  if (!map) return record;
  record->CurrentWaveIndex = map->CurrentWaveIndex;
  for (const auto& wave : map->SpawnWaves()) record->AllSpots.push_back(WaveNode(*wave));
  return record;
}

void StageSpawner::UpdateFromSocket(const socketgamedata::SocketGameDataSpawnerInfo& record) {
  TotalWaves = record.TotalWaves;
  if (!map) return;
  const auto& waves = map->SpawnWaves();
  const auto last = static_cast<std::int32_t>(waves.empty() ? 0 : waves.size() - 1);
  // With 4 waves an index of 9 becomes 3 and -2 becomes 0. An empty season gives 0 for the upper
  // bound, because clamp needs it not to lie below the lower one.
  map->CurrentWaveIndex = std::clamp(record.CurrentWaveIndex, 0, last);
  for (const auto& node : record.AllSpots) {
    if (!node) continue;
    if (auto wave = At(waves, node->CurrentIndex)) ApplyWave(*wave, node->CurrentIndex, *node);
  }
}

// The map is shared, so it is let go here without being disposed; later calls to Update return at
// once.
void StageSpawner::Dispose() {
  activeSpots.clear();
  if (map) map->RemoveEventListenersOf(this);
  map.reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
