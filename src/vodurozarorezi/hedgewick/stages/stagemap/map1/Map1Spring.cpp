/*
 * Puts the spring values on top of what the seasons of map 1 share, replacing the default scales
 * of StageMapBase.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

using info::AssetTypeList;

Map1Spring::Map1Spring(std::int32_t year) : Map1Base(year) {
  LowScale = 0.44;
  HighScale = 0.9;
  mapPath = "assets/maps/map1/spring/";
  musicUrl = "assets/sounds/map1/Music_Spring.mp3";
  mapId = "Spring";
  TransitionTitleTopColor = 0xB1E763;
  TransitionTitleBottomColor = 0x79AC31;
  // Ten each of the three common kinds and one of the snail; none names the cache flag, so all
  // four keep its default of true.
  monsterToCache = {{AssetTypeList::MONSTER_BIGFOOT, 10},
                    {AssetTypeList::MONSTER_RABBIT, 10},
                    {AssetTypeList::MONSTER_BLOB, 10},
                    {AssetTypeList::MONSTER_SNAIL, 1}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
