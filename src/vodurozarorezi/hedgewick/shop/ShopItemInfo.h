// One running timed upgrade or offered deal.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::shop {

class ShopItemInfo : public platform::codec::Record<ShopItemInfo> {
 public:
  static constexpr std::int32_t TYPE_TRAP = 10;
  static constexpr std::int32_t TYPE_PLAYER = 20;
  static constexpr std::int32_t TYPE_SKIN = 30;

  // The decimal texts of Type, AssetId and ToLevel one after the other, read as one integer (the
  // id of the item's local notification); 0 when that text is no 32-bit integer.
  std::int32_t UniqueId() const;

  std::int32_t Type = 0;
  std::int32_t AssetId = 0;
  double ReadyTime = 0;
  std::int32_t ToLevel = 0;
  std::int32_t Cost = 0;
  std::int32_t UpgradeTime = 0;
  bool IsUpgrade = false;
  double RandomSeed = utils::Random::GetRandomNumberByMinMax(0, 20);

  static void DeclareMembers(platform::codec::Members<ShopItemInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::shop
