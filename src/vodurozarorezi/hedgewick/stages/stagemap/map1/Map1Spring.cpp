#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

Map1Spring::Map1Spring(std::int32_t year) : Map1Base(year) {
  LowScale = 0.44;
  HighScale = 0.9;
  mapPath = "assets/maps/map1/spring/";
  musicUrl = "assets/sounds/map1/Music_Spring.mp3";
  mapId = "Spring";
  TransitionTitleTopColor = 0xB1E763;
  TransitionTitleBottomColor = 0x79AC31;
  monsterToCache = {{1001, 10}, {1002, 10}, {1000, 10}, {1003, 1}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
