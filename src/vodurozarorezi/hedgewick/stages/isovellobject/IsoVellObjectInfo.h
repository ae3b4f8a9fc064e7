// The state flags and behaviour switches of one game object. The families and kinds set the
// switches in their constructors; the object's update, targeting, attacks and death read and
// write the flags.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Point.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class IsoVellObjectInfo {
 public:
  // The route ends at the house: running out of route hands the object to the stage.
  bool RemoveAtDestination = true;
  bool ShowHealthBar = false;
  // Bar width in px.
  double HealthBarWidth = 100;
  // Takes part in play; false once dead or arrived, and for a trap until it is ready.
  bool IsActive = true;
  // The death or arrival fade has ended.
  bool IsDeath = false;
  // Remove the object once IsDeath (the hero stays).
  bool RemoveOnDeath = true;
  // Immune to further hits until UnderAttackTime has passed.
  bool IsUnderAttack = false;
  // A knock-back or an attack animation runs; walk-animation changes wait for it.
  bool IsUnderAttackMoving = false;
  // Immunity after a hit, ms.
  std::int32_t UnderAttackTime = 100;
  // End point of the current knock-back; travels with the attack message.
  std::optional<platform::display::Point> UnderAttackGoingPosition;
  // Set by kinds that arm themselves; the base reads each attack's own flag.
  bool IsAttacking = false;
  bool IsFollowing = false;
  // The walk animation and the movement sound are on.
  bool IsMoving = false;
  // Hits do no damage.
  bool IsInvincible = false;
  // Show a still pose when the object stops.
  bool StopArmatureOnStopMoving = false;
  // Each attack has its own cooldown; false: while any attack cools down, none can start.
  bool SeparateAttackCooldown = true;
  // How many objects may follow this one, and how many do.
  std::int32_t MaxFollower = 3;
  std::int32_t NumOfFollower = 0;
  // Not 0: others follow this object, and count it in their attack range, within this distance.
  double OverwriteFollowDistance = 0;
  // Not 0: others trigger their attacks on this object within this distance, measured from
  // their centre point when they have one.
  double OverwriteAttackDistance = 0;
  // A VellObjectType code.
  std::int32_t ObjectType = VellObjectType::PLAYER;
  // Hits may push the object.
  bool CanMove = true;
  // Takes part in targeting.
  bool CanAttack = true;
  // Hits push the object back.
  bool CanMoveOnAttack = true;
  // A target is within trigger distance (objects that do not attack by themselves); travels
  // with change messages.
  bool AttackInRange = false;
  // What the skin offers, read from its animation names.
  bool GotStandardAttackDirection = false;
  bool GotStandardStillMovementDirection = false;
  bool GotStandardMovementDirection = false;
  bool GotAttack = false;
  bool GotStill = false;
  // Walks to its targets by itself; once (cleared by the next attack and by StopFollow).
  bool AutoFollow = false;
  bool AutoFollowOneTime = false;
  // Attacks by itself when a target comes within trigger distance; the current attack's first
  // target once (cleared by the next attack).
  bool AutoAttack = false;
  bool AutoAttackOneTime = false;
  // Vertical shift of the health bar and the labels (only y is read).
  platform::display::Point HealthBarOffset{0, 0};
  // Type codes this object follows, and those it attacks.
  std::vector<std::int32_t> FollowObjectType;
  std::vector<std::int32_t> AttackObjectType;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
