// HedgewickSave: its stored members, new saves and the trap-level look-up.
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

#include "vodurozarorezi/hedgewick/save/IGameRoot.h"

namespace vodurozarorezi::hedgewick::save {

// Binds the save's parts to the names they are stored under, builds new saves and looks after the
// hero's traps. The names here belong to the stored format, so renaming one would cut off existing
// saves from that value. Create guarantees a starting trap when there is a hero, while a decoded
// save bypasses it and depends on RepairTraps.
void HedgewickSave::DeclareMembers(platform::codec::Members<HedgewickSave>& m) {
  m.Add("Shop", &HedgewickSave::Shop)
      .Add("PlayerUpgrade", &HedgewickSave::PlayerUpgrade)
      .Add("Settings", &HedgewickSave::Settings)
      .Add("TimerBasedUpgradeManager", &HedgewickSave::TimerBasedUpgradeManager)
      .Add("Last24HoursGiftRedeemTime", &HedgewickSave::Last24HoursGiftRedeemTime)
      .Add("NextFacebookInviteRedeemTime", &HedgewickSave::NextFacebookInviteRedeemTime)
      .Add("BestScore", &HedgewickSave::BestScore)
      .Add("SelectedSeason", &HedgewickSave::SelectedSeason);
}

}  // namespace vodurozarorezi::hedgewick::save

namespace vodurozarorezi::hedgewick::save {

std::shared_ptr<HedgewickSave> HedgewickSave::Create(bool createNew) {
  auto save = std::make_shared<HedgewickSave>();
  if (createNew) {
    save->Shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
    save->PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
    save->Settings = std::make_shared<settings::GameSettings>();
    save->TimerBasedUpgradeManager = std::make_shared<hedgewick::shop::TimeBasedUpgradeManager>();
  } else if (const IGameRoot* root = IGameRoot::getInstance()) {
    save->Shop = root->Shop();
    save->PlayerUpgrade = root->BrotherUpgrade();
    save->Settings = root->Settings();
    save->TimerBasedUpgradeManager = root->ShopTimeBasedUpgradeManager();
  }
  // This runs for both sources of the parts; a missing hero stays missing.
  if (save->PlayerUpgrade && save->PlayerUpgrade->Traps.empty()) {
    auto first = std::make_shared<attributes::TrapAttributes>();
    first->TrapId = FIRST_TRAP_ID;
    first->TrapLvl = 1;
    save->PlayerUpgrade->Traps.push_back(first);
  }
  return save;
}

bool HedgewickSave::RepairTraps() {
  if (!PlayerUpgrade || !PlayerUpgrade->Traps.empty()) return false;
  for (const auto id : PlayerUpgrade->TrapsLineUp) {
    // Ids of 0 or below are skipped before the cast, which would turn -1 into 4294967295. The
    // look-up also catches repeats: a line-up of 501, 501, 0, 502 gives back two traps.
    if (id <= 0 || PlayerUpgrade->GetTrap(static_cast<std::uint32_t>(id))) continue;
    auto trap = std::make_shared<attributes::TrapAttributes>();
    trap->TrapId = static_cast<std::uint32_t>(id);
    trap->TrapLvl = 1;
    PlayerUpgrade->Traps.push_back(trap);
  }
  // Still false when the line-up held no usable id.
  return !PlayerUpgrade->Traps.empty();
}

std::int32_t HedgewickSave::GetTrapLevel(std::uint32_t trapId) const {
  auto trap = PlayerUpgrade ? PlayerUpgrade->GetTrap(trapId) : nullptr;
  return trap ? static_cast<std::int32_t>(trap->TrapLvl) : -1;
}

}  // namespace vodurozarorezi::hedgewick::save
