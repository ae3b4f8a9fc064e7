// One attack of a unit: kind, damage, push-back, reach and follow distances, cooldown and its state.
// The game object ties a copy to itself (its targets and owner); those links are not stored.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
class IsoVellObject;
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject

namespace vodurozarorezi::hedgewick::info {

class AttackInfo : public platform::codec::Record<AttackInfo> {
 public:
  std::int32_t AttackTypeId = 0;
  // The attack's current targets; the game object gives every attack of its copy a new empty list.
  std::vector<std::weak_ptr<stages::isovellobject::IsoVellObject>> ObjectToAttack;
  // The unit that owns the attack (non-owning: the unit owns its record); set by the game object.
  stages::isovellobject::IsoVellObject* Attacker = nullptr;
  double Health = 100;
  double MaxHealth = 100;
  double Damage = 10;
  double Force = 0;
  bool OverwriteRangeFollow = false;
  double TriggerAttackDistance = 100;
  double FollowDistance = 300;
  double AttackRange = 100;
  double AttackAngle = 0;
  double HitRange = 0;
  bool AttackMultipleTarget = false;
  bool IsAttacking = false;
  bool AttackedTarget = false;
  double AttackCooldownTick = -1;
  double Cooldown = 1000;
  double UnderAttackWait = 0;

  static void DeclareMembers(platform::codec::Members<AttackInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
