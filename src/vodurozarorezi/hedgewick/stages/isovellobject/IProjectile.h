// What a thrower needs of the projectile it throws (the projectile kinds implement it): the
// flight toward a point, whether it has struck, and where its flight ends.
#pragma once

#include "platform/display/Point.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class IProjectile {
 public:
  virtual ~IProjectile() = default;
  // Prepares the straight flight of `distance` px at `angle` radians from the current position.
  virtual void SetProjectileInfo(double distance, double angle) = 0;
  // The projectile has struck; it strikes once.
  virtual bool ProjectileAttacked() const = 0;
  // Where the flight ends, in map coordinates.
  virtual platform::display::Point EndPosition() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
