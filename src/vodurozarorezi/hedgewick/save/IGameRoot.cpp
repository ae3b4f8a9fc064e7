// The registered root and the trap availability it answers.
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"

namespace vodurozarorezi::hedgewick::save {

namespace {
// Keeps one process-wide pointer to the root, which it does not own, and answers from it whether a
// trap is free. SetInstance stores the pointer, then installs or clears TrapIsFree as the
// availability source.
IGameRoot*& Instance() {
  static IGameRoot* instance = nullptr;
  return instance;
}

bool TrapIsFree(std::uint32_t trapId) {
  const IGameRoot* root = Instance();
  auto upgrades = root ? root->ShopTimeBasedUpgradeManager() : nullptr;
  // Without a root or an upgrade manager the answer is no, so a trap is free only when the running
  // upgrades could be checked.
  if (!upgrades) return false;
  for (const auto& item : upgrades->Traps)
    if (item && item->AssetId == static_cast<std::int32_t>(trapId)) return false;
  return true;
}
}  // namespace

IGameRoot* IGameRoot::getInstance() { return Instance(); }

void IGameRoot::SetInstance(IGameRoot* root) {
  Instance() = root;
  attributes::TrapAttributes::SetAvailabilitySource(root ? attributes::TrapAttributes::Availability(&TrapIsFree)
                                                         : attributes::TrapAttributes::Availability());
}

}  // namespace vodurozarorezi::hedgewick::save
