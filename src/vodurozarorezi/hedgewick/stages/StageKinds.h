// The game's object kinds, put into a stage object factory: the hero (a Player per player), the
// traps 500-508, the projectiles 701-704, the minions 1000-1016 and the drops 1100 and 1101. The
// program registers them once at start-up into the shared factory; a kind whose tables lack its
// type id makes no object (traced) rather than throwing into the match.
#pragma once

#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"

namespace vodurozarorezi::hedgewick::stages {

class StageKinds {
 public:
  static constexpr std::int32_t CANNON_PROJECTILE = 701, CHIMP_PROJECTILE = 702, SNOWMAN_PROJECTILE = 703,
                                DRAGON_PROJECTILE = 704;
  static constexpr std::int32_t COIN = 1100, DIAMOND = 1101;

  // Registers (or replaces) every kind above in the factory.
  static void RegisterAll(StageObjectFactory& factory);
};

}  // namespace vodurozarorezi::hedgewick::stages
