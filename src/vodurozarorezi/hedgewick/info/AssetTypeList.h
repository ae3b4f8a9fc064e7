// The numeric asset type ids of skins, traps, projectiles, minions and drops, and the asset name
// of each: the one name of every id the game stores and sends (saves, the other device, the game
// tables' rows in DefaultInfo, the kinds' behaviour tables, the seasons' cached kinds). Their
// values are fixed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vodurozarorezi::hedgewick::info {

class AssetTypeList {
 public:
  static constexpr std::uint32_t PLAYER_DEFAULT = 0;
  static constexpr std::uint32_t PLAYER_DEFAULT2 = 1;
  static constexpr std::uint32_t PLAYER_SUPERHERO = 2;
  static constexpr std::uint32_t PLAYER_BASEBALL = 3;
  static constexpr std::uint32_t PLAYER_BEACH = 4;
  static constexpr std::uint32_t PLAYER_COMMANDO = 5;
  static constexpr std::uint32_t PLAYER_BALLERINA = 6;
  static constexpr std::uint32_t PLAYER_CONSTRUCTION = 7;
  static constexpr std::uint32_t PLAYER_COWBOY = 8;
  static constexpr std::uint32_t PLAYER_PIRATE = 9;
  static constexpr std::uint32_t PLAYER_POLICE = 10;
  static constexpr std::uint32_t PLAYER_SANTA = 11;

  static constexpr std::uint32_t TRAP_SPIKEWALL = 500;
  static constexpr std::uint32_t TRAP_SPIKE = 501;
  static constexpr std::uint32_t TRAP_DARTTHROWER = 502;
  static constexpr std::uint32_t TRAP_SCARECROW = 503;
  static constexpr std::uint32_t TRAP_CANNON = 504;
  static constexpr std::uint32_t TRAP_DYNAMITE = 505;
  static constexpr std::uint32_t TRAP_DOG = 506;
  static constexpr std::uint32_t TRAP_BALLISTA = 507;
  static constexpr std::uint32_t TRAP_TNTMINE = 508;

  static constexpr std::uint32_t PROJECTILE_PLAYER = 700;
  static constexpr std::uint32_t PROJECTILE_CANNON = 701;
  static constexpr std::uint32_t PROJECTILE_CHIMP = 702;
  static constexpr std::uint32_t PROJECTILE_SNOWMAN = 703;
  static constexpr std::uint32_t PROJECTILE_DRAGON = 704;

  static constexpr std::uint32_t MONSTER_BLOB = 1000;
  static constexpr std::uint32_t MONSTER_BIGFOOT = 1001;
  static constexpr std::uint32_t MONSTER_RABBIT = 1002;
  static constexpr std::uint32_t MONSTER_SNAIL = 1003;
  static constexpr std::uint32_t MONSTER_TURTLE = 1004;
  static constexpr std::uint32_t MONSTER_CHIMP = 1005;
  static constexpr std::uint32_t MONSTER_BUG = 1006;
  static constexpr std::uint32_t MONSTER_FOX = 1007;
  static constexpr std::uint32_t MONSTER_PLANT = 1008;
  static constexpr std::uint32_t MONSTER_PIG = 1009;
  static constexpr std::uint32_t MONSTER_PUMPKIN = 1010;
  static constexpr std::uint32_t MONSTER_GOBLIN = 1011;
  static constexpr std::uint32_t MONSTER_DRAGON = 1012;
  static constexpr std::uint32_t MONSTER_SNOWMAN = 1013;
  static constexpr std::uint32_t MONSTER_SNOWBEAR = 1014;
  static constexpr std::uint32_t MONSTER_PENGUIN = 1015;
  static constexpr std::uint32_t MONSTER_YETI = 1016;

  static constexpr std::uint32_t DROP_COINS = 1100;
  static constexpr std::uint32_t DROP_DIAMOND = 1101;

  // The asset name of an id ("Default", "TNTMine", "Yeti", ...); nothing for an id without one
  // (700, the hero's projectile, included).
  static std::optional<std::string> GetAssetByName(std::uint32_t id);
};

}  // namespace vodurozarorezi::hedgewick::info
