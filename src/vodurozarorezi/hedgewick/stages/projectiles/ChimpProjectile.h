// ChimpProjectile: the Chimp's missile: hits heroes and attackable traps within 80 on contact or at the end of
// its flight, with the Chimp's force and damage, and explodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

class ChimpProjectile : public ProjectileBase {
 public:
  ChimpProjectile(std::string id, std::int32_t assetTypeId, std::int32_t lvl, isovellobject::IVellObjectStage* stage);
};

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
