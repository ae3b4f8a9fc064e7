/*
 * Puts the fall values on top of what the seasons of map 1 share, replacing the default scales of
 * StageMapBase.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

using info::AssetTypeList;

Map1Fall::Map1Fall(std::int32_t year) : Map1Base(year) {
  LowScale = 0.41;
  HighScale = 0.845;
  mapPath = "assets/maps/map1/fall/";
  musicUrl = "assets/sounds/map1/Music_Fall.mp3";
  // Also the end of the text key that MapName looks up, here "Season_Fall".
  mapId = "Fall";
  TransitionTitleTopColor = 0xFAC251;
  TransitionTitleBottomColor = 0xAD2900;
  // Entries give id, amount and, if written, the cache flag; the dragon's projectile turns it off,
  // the rest keep the default of true.
  monsterToCache = {{AssetTypeList::MONSTER_GOBLIN, 10},
                    {AssetTypeList::MONSTER_PIG, 10},
                    {AssetTypeList::MONSTER_PUMPKIN, 10},
                    {AssetTypeList::MONSTER_DRAGON, 1},
                    {AssetTypeList::PROJECTILE_DRAGON, 3, false}};
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
