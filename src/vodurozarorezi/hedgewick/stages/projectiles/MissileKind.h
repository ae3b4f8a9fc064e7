// What the minions' missiles share: a record from the thrower kind's current attack at the
// missile's level, and switches that make them strike heroes and attackable traps by
// themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "vodurozarorezi/hedgewick/info/ProjectileInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObjectInfo.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

class MissileKind {
 public:
  static constexpr double SPEED = 2;
  static constexpr double SPLASH_RANGE = 80;

  // The record keeps level 1; the thrower's stats are read at `lvl`.
  static std::shared_ptr<info::ProjectileInfo> Record(std::uint32_t throwerId, std::int32_t lvl);
  static void Arm(isovellobject::IsoVellObjectInfo& flags);
};

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
