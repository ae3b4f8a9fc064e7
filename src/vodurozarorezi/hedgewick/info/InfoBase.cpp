// InfoBase: its stored members.
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

void InfoBase::DeclareMembers(platform::codec::Members<InfoBase>& m) {
  m.Add("Level", &InfoBase::Level)
      .Add("Health", &InfoBase::Health)
      .Add("MaxHealth", &InfoBase::MaxHealth)
      .Add("Speed", &InfoBase::Speed)
      .Add("AssetTypeId", &InfoBase::AssetTypeId)
      .Add("CurrentAttackProperties", &InfoBase::CurrentAttackProperties)
      .Add("AttackProperties", &InfoBase::AttackProperties)
      .Add("HitOnHouse", &InfoBase::HitOnHouse);
}

}  // namespace vodurozarorezi::hedgewick::info
