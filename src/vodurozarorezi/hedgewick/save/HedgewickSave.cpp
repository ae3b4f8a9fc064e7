// HedgewickSave: its stored members.
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::hedgewick::save {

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
