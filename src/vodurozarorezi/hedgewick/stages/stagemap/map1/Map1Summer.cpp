/*
 * Puts the summer values on top of what the seasons of map 1 share, replacing the default scales
 * of StageMapBase.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Summer.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

using info::AssetTypeList;

Map1Summer::Map1Summer(std::int32_t year) : Map1Base(year) {
  LowScale = 0.415;
  HighScale = 0.855;
  mapPath = "assets/maps/map1/summer/";
  musicUrl = "assets/sounds/map1/Music_Summer.mp3";
  mapId = "Summer";
  TransitionTitleTopColor = 0xFFF500;
  TransitionTitleBottomColor = 0xF7410F;
  // The chimp's projectile is listed as an entry of its own, apart from the chimp, with an amount
  // of 5 and the cache turned off.
  monsterToCache = {{AssetTypeList::MONSTER_CHIMP, 10},  {AssetTypeList::MONSTER_BUG, 10},
                    {AssetTypeList::MONSTER_TURTLE, 10}, {AssetTypeList::MONSTER_FOX, 10},
                    {AssetTypeList::MONSTER_PLANT, 1},   {AssetTypeList::PROJECTILE_CHIMP, 5, false}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
