// The events of the spawner and of its waves and spots. Those that carry data hold a shared
// SpawnParams, so a wave that forwards a spot's event adds to the same payload.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnParams.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnEvent : public platform::core::Event {
 public:
  static inline const std::string SPAWN_MONSTER = "spawn";
  static inline const std::string SPAWNSPOT_FINISH = "spawnspot_finish";
  static inline const std::string SPAWNSPOT_MONSTERDEAD = "spawnspot_monsterdead";
  static inline const std::string SPAWNSPOT_ALLMONSTERDEAD = "spawnspot_allmonsterdead";
  static inline const std::string SPAWNSPOT_MONSTERSPAWN = "spawnspot_monsterspawn";
  static inline const std::string SPAWNWAVE_FINISH = "spawnwave_finish";
  static inline const std::string SPAWNWAVE_ALLMONSTERDEAD = "spawnwave_allmonsterdead";
  static inline const std::string SPAWN_FINISH = "spawn_finish";

  explicit SpawnEvent(std::string type, std::shared_ptr<SpawnParams> params = nullptr);

  // The payload of any event that carries one; null otherwise.
  static std::shared_ptr<SpawnParams> ParamsOf(const platform::core::Event& event);
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
