// Summer on map 1: chimps, bugs, turtles and foxes, with the plant as its boss.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Base.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Summer : public Map1Base {
 public:
  explicit Map1Summer(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
