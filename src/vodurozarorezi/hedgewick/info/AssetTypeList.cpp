// The asset names by id.
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

#include <array>
#include <string_view>
#include <vector>

namespace vodurozarorezi::hedgewick::info {
namespace {

// Each range starts at its first id; a name list runs without gaps from there.
struct Range {
  std::uint32_t first;
  std::vector<std::string_view> names;
};

// A name's position is its id minus the range's first id, so the order must follow the constants:
// TRAP_DYNAMITE is 505, index 5 from 500. Inserting a name in the middle would shift all later
// ones in that range.
const std::array<Range, 5> RANGES{{
    {AssetTypeList::PLAYER_DEFAULT,
     {"Default", "Default2", "Superhero", "Baseball", "Beach", "Commando", "Ballerina", "Construction", "Cowboy",
      "Pirate", "Police", "Santa"}},
    {AssetTypeList::TRAP_SPIKEWALL,
     {"SpikeWall", "Spike", "DartThrower", "Scarecrow", "Cannon", "Dynamite", "Dog", "Ballista", "TNTMine"}},
    {AssetTypeList::PROJECTILE_CANNON,
     {"CannonProjectile", "ChimpProjectile", "SnowmanProjectile", "DragonProjectile"}},
    {AssetTypeList::MONSTER_BLOB,
     {"Blob", "BigFoot", "Rabbit", "Snail", "Turtle", "Chimp", "Bug", "Fox", "Plant", "Pig", "Pumpkin", "Goblin",
      "Dragon", "Snowman", "Snowbear", "Penguin", "Yeti"}},
    {AssetTypeList::DROP_COINS, {"Coin", "Diamond"}},
}};

}  // namespace

std::optional<std::string> AssetTypeList::GetAssetByName(std::uint32_t id) {
  for (const Range& range : RANGES) {
    // The lower bound is tested first because the unsigned subtraction would wrap for smaller ids.
    // Id 1005 gives index 5, "Chimp"; id 509 gives 9, past the nine trap names, and no range
    // matches.
    if (id >= range.first && id - range.first < range.names.size()) return std::string(range.names[id - range.first]);
  }
  return std::nullopt;
}

}  // namespace vodurozarorezi::hedgewick::info
