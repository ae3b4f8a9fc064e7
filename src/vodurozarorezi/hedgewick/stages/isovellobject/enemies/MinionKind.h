// One minion kind as data: what the kinds that differ only by numbers, sounds and size set on top
// of the minion base. The table of all seventeen is MinionKinds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

// One sound of a kind: the suffix of its registration id (after the object id; empty for the
// object id alone) and the file.
struct KindSound {
  std::string suffix;
  std::string path;
};

struct MinionKind {
  std::int32_t typeId = 0;
  // The asset name (AssetTypeList's): "Monsters/" + name is the armature.
  std::string name;
  // "jump" or "continious".
  std::string soundStyle;
  // ms standing still between two hops.
  double hopPause = 0;
  // Added to the y of the health bar and the labels over it.
  double barOffsetY = 0;
  // The armature display's scale on both axes.
  double scale = 1;
  // The armature's animation cache at 60 frames per second.
  bool cache = false;
  bool canMoveOnAttack = true;
  // Route keepers follow attackable traps only.
  bool followsTrapsOnly = false;
  std::optional<double> firstHitRange;
  // Attack range and trigger distance of the first attack.
  std::optional<double> firstReach;
  bool stopArmatureOnStopMoving = false;
  // Throwers: the type id of the projectile their attack of type 2 throws.
  std::int32_t projectileId = 0;
  // Crosses cells that block walkers ("collision_flying_monster").
  bool flies = false;
  // The walk's play time in s; with walkTimeBeforeSkin the hop timing of the skin uses it too.
  std::optional<double> walkPlayTime;
  bool walkTimeBeforeSkin = false;
  // Relative depth-box extents (min x, max x, min y, max y) in tile units.
  std::optional<std::vector<double>> extents;
  // The bomber does not attack by itself, and its first attack hits every target in range.
  bool autoAttack = true;
  bool firstAttackHitsAll = false;
  // Sound range: full volume at the listener and the base's range times this factor.
  std::optional<double> maxSoundVolume;
  double soundDistanceFactor = 1;
  std::vector<KindSound> movementSounds;
  std::vector<KindSound> landingSounds;
  std::vector<KindSound> attackSounds;
  std::vector<KindSound> voices;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
