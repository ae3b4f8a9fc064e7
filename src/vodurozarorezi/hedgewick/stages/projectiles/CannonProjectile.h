// CannonProjectile: the Cannon trap's ball: flies at 1.5 ms per px and blasts every minion within 250 of its
// end point, never during its flight; its force and damage are the Cannon's at the ball's level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

class CannonProjectile : public ProjectileBase {
 public:
  CannonProjectile(std::string id, std::int32_t assetTypeId, std::int32_t lvl, isovellobject::IVellObjectStage* stage);
};

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
