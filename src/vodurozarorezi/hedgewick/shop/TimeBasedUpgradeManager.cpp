// TimeBasedUpgradeManager: its stored members.
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

namespace vodurozarorezi::hedgewick::shop {

void TimeBasedUpgradeManager::DeclareMembers(platform::codec::Members<TimeBasedUpgradeManager>& m) {
  m.Add("Traps", &TimeBasedUpgradeManager::Traps).Add("PlayerUpgradeInfo", &TimeBasedUpgradeManager::PlayerUpgradeInfo);
}

}  // namespace vodurozarorezi::hedgewick::shop
