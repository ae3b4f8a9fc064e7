// Spring on map 1: blobs, bigfoots and rabbits, with the snail as its boss.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Base.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Spring : public Map1Base {
 public:
  explicit Map1Spring(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
