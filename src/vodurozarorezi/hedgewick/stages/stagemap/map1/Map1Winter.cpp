/*
 * Puts the winter values on top of what the seasons of map 1 share, replacing the default scales
 * of StageMapBase.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Winter.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

using info::AssetTypeList;

Map1Winter::Map1Winter(std::int32_t year) : Map1Base(year) {
  LowScale = 0.408;
  HighScale = 0.842;
  mapPath = "assets/maps/map1/winter/";
  musicUrl = "assets/sounds/map1/Music_Spring.mp3";
  mapId = "Winter";
  TransitionTitleTopColor = 0xA3EDFD;
  TransitionTitleBottomColor = 0x0075A5;
  monsterToCache = {{AssetTypeList::MONSTER_PENGUIN, 10},
                    {AssetTypeList::MONSTER_SNOWMAN, 10},
                    {AssetTypeList::MONSTER_SNOWBEAR, 10},
                    {AssetTypeList::MONSTER_YETI, 1},
                    {AssetTypeList::PROJECTILE_SNOWMAN, 5, false}};
  // Winter fills this list beyond what Map1Base sets; Dispose empties it again once a wave file
  // has been read.
  soundToLoad = {"assets/sounds/BombBipBip.mp3"};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
