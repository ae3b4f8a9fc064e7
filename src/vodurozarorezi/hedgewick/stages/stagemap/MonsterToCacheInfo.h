// A kind a season prepares while it loads: how many of its armatures to pre-build, and whether
// they get an animation cache.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages::stagemap {

struct MonsterToCacheInfo {
  std::int32_t id = 0;
  std::int32_t amount = 0;
  bool cache = true;
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap
