// One skin row: the skin id (a hero kind id), its price in coins and whether the shop offers it.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

class SkinInfo {
 public:
  std::int32_t Id = 0;
  std::int32_t UpgradeCost = 0;
  bool Available = false;
};

}  // namespace vodurozarorezi::hedgewick::info
