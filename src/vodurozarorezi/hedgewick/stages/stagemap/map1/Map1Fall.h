// Fall on map 1: goblins, pigs and pumpkins, with the dragon as its boss.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Base.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Fall : public Map1Base {
 public:
  explicit Map1Fall(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
