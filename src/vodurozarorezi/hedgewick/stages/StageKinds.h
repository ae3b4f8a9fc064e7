// The game's object kinds, put into a stage object factory: the hero (a Player per player), the
// traps, the projectiles, the minions and the drops of AssetTypeList. The
// program registers them once at start-up into the shared factory; a kind whose tables lack its
// type id makes no object (traced) rather than throwing into the match.
#pragma once

#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"

namespace vodurozarorezi::hedgewick::stages {

class StageKinds {
 public:
  // Registers (or replaces) every kind above in the factory.
  static void RegisterAll(StageObjectFactory& factory);
};

}  // namespace vodurozarorezi::hedgewick::stages
