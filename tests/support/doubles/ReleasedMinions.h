// Plays the stage's part in a release: every "spawn" of the spawner becomes a live minion with
// the release's indexes, kept in release order until the test removes it through the spawner.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "doubles/MonsterDouble.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

namespace doubles {

class ReleasedMinions {
 public:
  explicit ReleasedMinions(vodurozarorezi::hedgewick::stages::spawns::StageSpawner& spawner) : spawner(spawner) {
    using vodurozarorezi::hedgewick::stages::spawns::SpawnEvent;
    spawner.AddEventListener(
        SpawnEvent::SPAWN_MONSTER,
        [this](platform::core::Event& e) {
          auto params = SpawnEvent::ParamsOf(e);
          releases.push_back(*params);
          live.push_back(std::make_shared<MonsterDouble>(params->SpawnWaveIndex, params->SpawnSpotIndex,
                                                         params->SpawnSpotWaveIndex));
        },
        0, this);
  }
  ~ReleasedMinions() { spawner.RemoveEventListenersOf(this); }
  ReleasedMinions(const ReleasedMinions&) = delete;
  ReleasedMinions& operator=(const ReleasedMinions&) = delete;

  // Removes the oldest live minions (all when count is past the list).
  void Remove(std::size_t count = static_cast<std::size_t>(-1)) {
    count = std::min(count, live.size());
    std::vector<std::shared_ptr<MonsterDouble>> gone(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(count));
    live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& minion : gone) spawner.MonsterRemoved(minion);
  }

  std::vector<vodurozarorezi::hedgewick::stages::spawns::SpawnParams> releases;
  std::vector<std::shared_ptr<MonsterDouble>> live;

 private:
  vodurozarorezi::hedgewick::stages::spawns::StageSpawner& spawner;
};

}  // namespace doubles
