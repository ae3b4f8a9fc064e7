// The names the game's minions, traps, projectiles, drops and effects reach in the built
// season and trap skeletons: one table per family, shared by the contract test and the
// contact sheet.
#pragma once

#include <string>
#include <vector>

namespace tools::assetc::test {

struct MinionKind {
  std::string name;        // "Monsters/" + name in the season skeleton, "Minimap/Icons/" + name in its atlas
  std::string season;      // the season folder that prepares it
  double scale;            // the display scale the kind sets on its armature
  bool hops;               // walks carry "JumpStart" and "JumpEnd"
  std::string projectile;  // the armature of its thrown missile, or empty
};

inline const std::vector<MinionKind>& MinionKinds() {
  static const std::vector<MinionKind> kinds = {
      {"Blob", "spring", 1.1, true, ""},
      {"BigFoot", "spring", 1, true, ""},
      {"Rabbit", "spring", 1, true, ""},
      {"Snail", "spring", 1.35, false, ""},
      {"Turtle", "summer", 1, false, ""},
      {"Chimp", "summer", 1, false, "ChimpProjectile"},
      {"Bug", "summer", 1, false, ""},
      {"Fox", "summer", 1, true, ""},
      {"Plant", "summer", 1.2, true, ""},
      {"Pig", "fall", 1.25, false, ""},
      {"Pumpkin", "fall", 1, false, ""},
      {"Goblin", "fall", 1.25, false, ""},
      {"Dragon", "fall", 1.5, false, "DragonProjectile"},
      {"Snowman", "winter", 1.15, true, "SnowmanProjectile"},
      {"Snowbear", "winter", 1.2, false, ""},
      {"Penguin", "winter", 1, true, ""},
      {"Yeti", "winter", 1.3, true, ""},
  };
  return kinds;
}

inline const std::vector<std::string>& Seasons() {
  static const std::vector<std::string> seasons = {"spring", "summer", "fall", "winter"};
  return seasons;
}

// The five drawn facings; the game mirrors them for the other three.
inline const std::vector<std::string>& Facings() {
  static const std::vector<std::string> facings = {"Back", "BackLeft", "Left", "FrontLeft", "Front"};
  return facings;
}

struct TrapKind {
  std::string name;  // "Traps/" + name in the trap skeleton
  std::vector<std::string> animations;
  std::vector<std::string> bones;
  bool perFacing;  // walks, stills and attacks in the five facings (the dog), or attacks and
                   // attack returns in them (the ballista)
};

inline const std::vector<TrapKind>& TrapKinds() {
  static const std::vector<TrapKind> kinds = {
      {"SpikeWall", {"Still", "Attack"}, {}, false},
      {"Spike", {"Still", "Attack", "AttackReturn"}, {}, false},
      {"DartThrower", {"Still", "Attack", "AttackReturn"}, {}, false},
      {"Scarecrow", {"Still"}, {}, false},
      {"Cannon", {"Still", "Attack"}, {}, false},
      {"Dynamite", {"Still", "Attack"}, {"Timer"}, false},
      {"Dog", {}, {}, true},
      {"Ballista", {"Still"}, {"Table", "Arrow"}, true},
      {"TNTMine", {"Still", "Activate", "Attack"}, {"Timer"}, false},
  };
  return kinds;
}

// Armatures of the trap skeleton besides the traps, with the animation the game plays.
struct Extra {
  std::string armature;
  std::string animation;
};

inline const std::vector<Extra>& TrapSkeletonExtras() {
  static const std::vector<Extra> extras = {
      {"Traps/CannonProjectile", "Still"}, {"Effects/EnemyHit", "EnemyHit"}, {"Effects/EnemyDeath", "EnemyDeath"},
      {"Effects/Explosion", "Attack"},     {"Drops/Coin", "Still"},          {"Drops/Diamond", "Still"},
  };
  return extras;
}

// Regions every season atlas holds for the game's code (besides the trap skeleton's images).
inline const std::vector<std::string>& SeasonRegions() {
  static const std::vector<std::string> regions = {"HealthBarBack", "HealthBar", "Drops/CoinImage",
                                                   "Drops/DiamondImage"};
  return regions;
}

}  // namespace tools::assetc::test
