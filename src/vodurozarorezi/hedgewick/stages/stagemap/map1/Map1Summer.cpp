#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Summer.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

Map1Summer::Map1Summer(std::int32_t year) : Map1Base(year) {
  LowScale = 0.415;
  HighScale = 0.855;
  mapPath = "assets/maps/map1/summer/";
  musicUrl = "assets/sounds/map1/Music_Summer.mp3";
  mapId = "Summer";
  TransitionTitleTopColor = 0xFFF500;
  TransitionTitleBottomColor = 0xF7410F;
  monsterToCache = {{1005, 10}, {1006, 10}, {1004, 10}, {1007, 10}, {1008, 1}, {702, 5, false}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
