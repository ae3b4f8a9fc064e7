// One object of the map's object list as the minimap sees it: heroes and minions get an icon,
// everything else (traps, projectiles, drops) none.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::stages::hud {

struct MinimapObject {
  enum class Kind { Other, Hero, Minion };

  Kind kind = Kind::Other;
  // The object's id (a hero's is his user's id).
  std::string id;
  // Its display position on the map.
  double x = 0;
  double y = 0;
  // A minion's type id.
  std::uint32_t assetTypeId = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
