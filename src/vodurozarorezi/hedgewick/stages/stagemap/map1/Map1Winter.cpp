#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Winter.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

Map1Winter::Map1Winter(std::int32_t year) : Map1Base(year) {
  LowScale = 0.408;
  HighScale = 0.842;
  mapPath = "assets/maps/map1/winter/";
  musicUrl = "assets/sounds/map1/Music_Spring.mp3";
  mapId = "Winter";
  TransitionTitleTopColor = 0xA3EDFD;
  TransitionTitleBottomColor = 0x0075A5;
  monsterToCache = {{1015, 10}, {1013, 10}, {1014, 10}, {1016, 1}, {703, 5, false}};
  soundToLoad = {"assets/sounds/BombBipBip.mp3"};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
