// The wallet: live and committed coins and diamonds and the bought items, stored with the save.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/shop/IPurchasable.h"

namespace vodurozarorezi::shop {

class ShopManager : public platform::codec::Record<ShopManager>, public platform::core::EventDispatcher {
 public:
  std::vector<std::shared_ptr<IPurchasable>> AllBought;
  std::int32_t TotalCoins = 0;
  std::int32_t TotalCurrentCoins = 0;
  std::int32_t TotalDiamonds = 0;
  std::int32_t TotalCurrentDiamonds = 0;

  static void DeclareMembers(platform::codec::Members<ShopManager>& m);
};

}  // namespace vodurozarorezi::shop
