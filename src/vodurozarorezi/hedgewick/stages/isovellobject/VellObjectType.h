// The type codes of game objects (IsoVellObjectInfo::ObjectType). Every test of an object's kind
// compares its code with these numbers.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class VellObjectType {
 public:
  static constexpr std::int32_t PLAYER = 0;
  static constexpr std::int32_t MONSTER = 1;
  // Traps that minions neither attack nor follow.
  static constexpr std::int32_t TRAP = 100;
  // Traps that minions attack and follow (spike wall, guard dog).
  static constexpr std::int32_t TRAP_CANBEATTACKED = 101;
  // The decoy trap.
  static constexpr std::int32_t TRAP_CANBEATTACKEDANDFOLLOW = 102;
  static constexpr std::int32_t PROJECTILE = 200;
  static constexpr std::int32_t DROP = 300;
  // Effects; "1000" is also the pool type of the hit, death and explosion effect armatures.
  static constexpr std::int32_t EFFECT = 1000;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
