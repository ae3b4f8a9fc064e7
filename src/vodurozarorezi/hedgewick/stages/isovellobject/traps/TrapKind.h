// One trap kind as data: what the kinds that differ only by numbers and sounds set on top of the
// trap base. The table of all nine is TrapKinds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

struct TrapKind {
  std::int32_t typeId = 0;
  // The asset name (AssetTypeList's): "Traps/" + name is the armature.
  std::string name;
  // The layer the trap needs free and then blocks.
  std::string layer;
  // A VellObjectType code: 100 plain, 101 attacked and followed by minions, 102 the decoy.
  std::int32_t objectType = 100;
  // ms from the start of the attack animation to the attack-return animation (0: none).
  double attackReturnTime = 0;
  // The attack sound: registration id = object id + suffix.
  std::string attackSoundSuffix;
  std::string attackSound;
  // Played with the attack-return animation (empty: none).
  std::string attackFinishSoundUrl;
  // The ambient sound while the trap is ready (empty: none).
  std::string trapSoundUrl;
  bool showHealthBar = false;
  std::optional<std::int32_t> underAttackTime;
  std::optional<std::int32_t> maxFollower;
  // Minions follow it, and count it in their reach, within this distance.
  std::optional<double> overwriteFollowDistance;
  // The decoy's: its own first attack's range.
  bool followDistanceIsOwnRange = false;
  bool showAlphaMiddleScreen = false;
  double barOffsetY = 0;
  bool autoAttack = true;
  // The type id of the projectile its attack of type 2 throws.
  std::int32_t projectileId = 0;
  // Blocks its cell in its layer (the dynamite does not).
  bool blocksCell = true;
  // The first attack hits one target only.
  bool singleTarget = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
