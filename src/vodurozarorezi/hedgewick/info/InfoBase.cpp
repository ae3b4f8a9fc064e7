// InfoBase: its stored members and the attack lookup.
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

void InfoBase::DeclareMembers(platform::codec::Members<InfoBase>& m) {
  // In a new record CurrentAttackProperties and the first entry of AttackProperties are the same
  // object, so an edit through one shows in the other.
  m.Add("Level", &InfoBase::Level)
      .Add("Health", &InfoBase::Health)
      .Add("MaxHealth", &InfoBase::MaxHealth)
      .Add("Speed", &InfoBase::Speed)
      .Add("AssetTypeId", &InfoBase::AssetTypeId)
      .Add("CurrentAttackProperties", &InfoBase::CurrentAttackProperties)
      .Add("AttackProperties", &InfoBase::AttackProperties)
      .Add("HitOnHouse", &InfoBase::HitOnHouse);
}

std::shared_ptr<AttackInfo> InfoBase::GetAttackPropertiesById(std::int32_t id) const {
  // Null entries are skipped. The result is the record's own attack, not a copy, so changing it
  // changes the unit.
  for (const auto& attack : AttackProperties)
    if (attack && attack->AttackTypeId == id) return attack;
  return nullptr;
}

}  // namespace vodurozarorezi::hedgewick::info
