// The kinds of attack a unit can have.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class AttackType {
 public:
  // Every unit's attack 0 has this kind.
  static constexpr std::int32_t ATTACK_PRIMARY = 0;
  // The hero's second, close attack.
  static constexpr std::int32_t ATTACK_SECONDARY = 1;
  // Throws a projectile instead of hitting.
  static constexpr std::int32_t ATTACK_PROJECTILE = 2;
  // Declared; no unit has an attack of this kind.
  static constexpr std::int32_t ATTACK_ANYWAY = 3;
};

}  // namespace vodurozarorezi::hedgewick::info
