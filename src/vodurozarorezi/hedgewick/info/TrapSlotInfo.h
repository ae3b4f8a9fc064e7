// One trap slot row: row k (from 0) is the (k+1)-th slot and the hero skill level that opens it.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class TrapSlotInfo {
 public:
  std::int32_t SlotId = 0;
  std::int32_t RequirePlayerLevel = 0;
};

}  // namespace vodurozarorezi::hedgewick::info
