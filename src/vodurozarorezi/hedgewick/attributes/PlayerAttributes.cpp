// PlayerAttributes: its stored members and the owned-trap look-up.
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {

// The string keys are written out apart from the C++ names, so a member can be renamed in code
// while its stored key stays the same.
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

namespace vodurozarorezi::hedgewick::attributes {

std::shared_ptr<TrapAttributes> PlayerAttributes::GetTrap(std::uint32_t trapId) const {
  // The null test comes before the id is read, so an empty entry is skipped. The result shares
  // ownership with the list, so changing it changes the owned trap.
  for (const auto& trap : Traps)
    if (trap && trap->TrapId == trapId) return trap;
  return nullptr;
}

}  // namespace vodurozarorezi::hedgewick::attributes
