// The deals: every next step the player could buy now with coins (the next hero level, the next
// level of each owned trap that is not being upgraded, the first level of each trap not owned,
// every available skin not owned), sorted by cost or by a random seed. Nothing is kept: each call
// builds fresh entries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/PlayerLevelInfo.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

namespace vodurozarorezi::hedgewick::shop {

class ShopRecommendationManager {
 public:
  static constexpr std::int32_t SortAscending = 0;
  static constexpr std::int32_t SortDescending = 1;
  static constexpr std::int32_t SortRandom = 2;
  // Skin seeds are lifted by this much, so that skins follow most other deals in random order.
  static constexpr double SKIN_SEED_OFFSET = 13;

  // What the list is built from.
  struct Inputs {
    std::int32_t xpLevel = 1;
    std::shared_ptr<const attributes::PlayerAttributes> hero;
    std::shared_ptr<const TimeBasedUpgradeManager> upgrades;  // null: the root has none
    const std::vector<std::shared_ptr<info::PlayerLevelInfo>>* playerLevels = nullptr;
    const std::vector<std::shared_ptr<info::TrapInfo>>* traps = nullptr;
    const std::vector<std::shared_ptr<info::SkinInfo>>* skins = nullptr;
  };

  // From the root's hero and timed upgrades and the game tables; empty before they exist.
  static std::vector<std::shared_ptr<ShopItemInfo>> GetRecommendation(std::int32_t sortMode = SortAscending);
  static std::vector<std::shared_ptr<ShopItemInfo>> GetRecommendation(const Inputs& inputs,
                                                                      std::int32_t sortMode = SortAscending);
};

}  // namespace vodurozarorezi::hedgewick::shop
