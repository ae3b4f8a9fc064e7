// PlayerAttributes: its stored members.
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {

void PlayerAttributes::DeclareMembers(platform::codec::Members<PlayerAttributes>& m) {
  m.Add("Experience", &PlayerAttributes::Experience)
      .Add("Level", &PlayerAttributes::Level)
      .Add("UnlockedTrapSlots", &PlayerAttributes::UnlockedTrapSlots)
      .Add("SkinId", &PlayerAttributes::SkinId)
      .Add("Traps", &PlayerAttributes::Traps)
      .Add("PurchasedSkins", &PlayerAttributes::PurchasedSkins)
      .Add("TrapsLineUp", &PlayerAttributes::TrapsLineUp);
}

}  // namespace vodurozarorezi::hedgewick::attributes
