// ShopItemInfo: its stored members and its operations.
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"

#include <cstdint>
#include <exception>

namespace vodurozarorezi::hedgewick::shop {

// Registers the item's stored members and builds its notification id. UniqueId depends only on
// type, asset and target level, so a changed ready time or cost keeps the id.
void ShopItemInfo::DeclareMembers(platform::codec::Members<ShopItemInfo>& m) {
  m.Add("Type", &ShopItemInfo::Type)
      .Add("AssetId", &ShopItemInfo::AssetId)
      .Add("ReadyTime", &ShopItemInfo::ReadyTime)
      .Add("ToLevel", &ShopItemInfo::ToLevel)
      .Add("Cost", &ShopItemInfo::Cost)
      .Add("UpgradeTime", &ShopItemInfo::UpgradeTime)
      .Add("IsUpgrade", &ShopItemInfo::IsUpgrade)
      .Add("RandomSeed", &ShopItemInfo::RandomSeed);
}

std::int32_t ShopItemInfo::UniqueId() const {
  const std::string text = std::to_string(Type) + std::to_string(AssetId) + std::to_string(ToLevel);
  try {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    // Type 10, asset 3 and level 2 read as 1032. With asset -3 the text is "10-32"; parsing stops
    // after two characters, so the result is 0.
    if (used != text.size() || value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<std::int32_t>(value);
  } catch (const std::exception&) {
    // std::stoll throws when the digits exceed even long long.
    return 0;
  }
}

}  // namespace vodurozarorezi::hedgewick::shop
