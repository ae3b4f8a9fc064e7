/*
 * Decides by a weighted draw what a dying minion leaves and turns its experience into the drop's
 * worth, keeping no state between the two calls.
 */
#include "vodurozarorezi/hedgewick/stages/StageDropTable.h"

#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/RandomItem.h"

namespace vodurozarorezi::hedgewick::stages {

std::int32_t StageDropTable::Draw(double dropRateRatio) {
  std::vector<std::shared_ptr<utils::RandomItem>> items{
      std::make_shared<utils::RandomItem>(NONE, NO_DROP_WEIGHT),
      std::make_shared<utils::RandomItem>(COIN, COIN_ODDS * dropRateRatio),
      std::make_shared<utils::RandomItem>(DIAMOND, DIAMOND_ODDS * dropRateRatio)};
  auto chosen = utils::Random::GetRandomItemByProbability(items);
  // No chosen item, or one whose payload is not an int32, counts as no drop.
  if (!chosen) return NONE;
  const auto* type = std::any_cast<std::int32_t>(&chosen->GetObject());
  return type ? *type : NONE;
}

std::int32_t StageDropTable::Amount(std::int32_t dropType, double minionXp) {
  // Rounding up makes a minion of 50 xp leave a coin worth 8 (from 7.5) or a diamond worth 1 (from
  // 0.5).
  if (dropType == COIN) return static_cast<std::int32_t>(std::ceil(minionXp * 0.15));
  if (dropType == DIAMOND) return static_cast<std::int32_t>(std::ceil(minionXp * 0.01));
  return 1;
}

}  // namespace vodurozarorezi::hedgewick::stages
