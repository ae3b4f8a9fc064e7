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
  // Whether both name the same item at the same level: kind, asset and target level compared
  // apart (UniqueId runs them together: the hero deals "20" + "1" + "12" and "20" + "11" + "2" meet).
  bool SameItem(const ShopItemInfo& other) const {
    return Type == other.Type && AssetId == other.AssetId && ToLevel == other.ToLevel;
  }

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
