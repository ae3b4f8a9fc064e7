// Winter on map 1: penguins, snowmen and snowbears, with the yeti as its boss. It has no
// track of its own and plays the spring music; its extra sound is the ticking of the penguin's bomb.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Base.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Winter : public Map1Base {
 public:
  explicit Map1Winter(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
