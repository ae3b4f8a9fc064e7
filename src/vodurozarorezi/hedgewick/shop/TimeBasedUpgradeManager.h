// The running timed upgrades of the save: the trap upgrades in start order and the hero upgrade.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"

namespace vodurozarorezi::hedgewick::shop {

class TimeBasedUpgradeManager : public platform::codec::Record<TimeBasedUpgradeManager>,
                                public platform::core::EventDispatcher {
 public:
  std::vector<std::shared_ptr<ShopItemInfo>> Traps;
  std::shared_ptr<ShopItemInfo> PlayerUpgradeInfo;

  static void DeclareMembers(platform::codec::Members<TimeBasedUpgradeManager>& m);
};

}  // namespace vodurozarorezi::hedgewick::shop
