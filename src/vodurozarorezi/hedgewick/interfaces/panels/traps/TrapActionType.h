// What a trap tile asks of the trap panel.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::interfaces::panels::traps {

class TrapActionType {
 public:
  // Owned: upgrade it, finish its running upgrade, or show its last level.
  static constexpr std::int32_t UPGRADE = 1;
  // Not owned: unlock it.
  static constexpr std::int32_t BUY = 2;
  // At its last level; only the tile uses it (a select button, passed on as UPGRADE).
  static constexpr std::int32_t SELECT = 3;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::traps
