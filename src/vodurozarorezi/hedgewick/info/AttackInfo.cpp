// AttackInfo: its stored members.
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"

namespace vodurozarorezi::hedgewick::info {

// Pairs each stored name with its field. The strings are what the codec is given, so they are
// separate from the C++ names and changing one changes the stored form. A new field that has to be
// stored needs an entry here besides its declaration; ObjectToAttack and Attacker point at live
// objects and have none.
void AttackInfo::DeclareMembers(platform::codec::Members<AttackInfo>& m) {
  m.Add("AttackTypeId", &AttackInfo::AttackTypeId)
      .Add("Health", &AttackInfo::Health)
      .Add("MaxHealth", &AttackInfo::MaxHealth)
      .Add("Damage", &AttackInfo::Damage)
      .Add("Force", &AttackInfo::Force)
      .Add("OverwriteRangeFollow", &AttackInfo::OverwriteRangeFollow)
      .Add("TriggerAttackDistance", &AttackInfo::TriggerAttackDistance)
      .Add("FollowDistance", &AttackInfo::FollowDistance)
      .Add("AttackRange", &AttackInfo::AttackRange)
      .Add("AttackAngle", &AttackInfo::AttackAngle)
      .Add("HitRange", &AttackInfo::HitRange)
      .Add("AttackMultipleTarget", &AttackInfo::AttackMultipleTarget)
      .Add("IsAttacking", &AttackInfo::IsAttacking)
      .Add("AttackedTarget", &AttackInfo::AttackedTarget)
      .Add("AttackCooldownTick", &AttackInfo::AttackCooldownTick)
      .Add("Cooldown", &AttackInfo::Cooldown)
      .Add("UnderAttackWait", &AttackInfo::UnderAttackWait);
}

}  // namespace vodurozarorezi::hedgewick::info
