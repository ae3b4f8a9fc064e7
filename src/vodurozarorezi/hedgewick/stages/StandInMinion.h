// The minion the factory makes for a minion type id until the minion kinds are registered: the
// game object base with the kind's stats and its pooled armature from the season's factory. It
// walks its route to the house and fights as the base does, and carries its spawn indexes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnOrigin.h"

namespace vodurozarorezi::hedgewick::stages {

class StandInMinion : public isovellobject::IsoVellObject, public spawns::SpawnOrigin {
 public:
  static inline const std::string POOL_TYPE = "1";

  // The armature goes back to the pool with the object (the engine object releases it).
  StandInMinion(std::string id, std::int32_t typeId, std::int32_t level, isovellobject::IVellObjectStage* stage);
};

}  // namespace vodurozarorezi::hedgewick::stages
