// What the four seasons of map 1 share: the heroes' start and end cells and the 15 named spawn
// locations with their routes, in their fixed order.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Base : public StageMapBase {
 public:
  explicit Map1Base(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
