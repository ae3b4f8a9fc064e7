#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

Map1Fall::Map1Fall(std::int32_t year) : Map1Base(year) {
  LowScale = 0.41;
  HighScale = 0.845;
  mapPath = "assets/maps/map1/fall/";
  musicUrl = "assets/sounds/map1/Music_Fall.mp3";
  mapId = "Fall";
  TransitionTitleTopColor = 0xFAC251;
  TransitionTitleBottomColor = 0xAD2900;
  monsterToCache = {{1011, 10}, {1009, 10}, {1010, 10}, {1012, 1}, {704, 3, false}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
