// DropManager: the items and the weighted draw.
#include "vodurozarorezi/hedgewick/stages/drops/DropManager.h"

#include <cmath>

#include "platform/core/NumberConversion.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/info/MatchRewards.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/RandomItem.h"

namespace vodurozarorezi::hedgewick::stages::drops {

// Holds the weighted entries and draws one of them per call. AddItem fills the list, Drop builds
// fresh candidates from it without changing it, and Dispose empties it and makes later additions
// be ignored.
void DropManager::AddItem(std::int32_t id, double odds) {
  if (disposed) {
    platform::core::Trace("drops: an item added to a disposed drop table is ignored");
    return;
  }
  allDrop.push_back(std::make_shared<DropItem>(id, platform::core::ToInt32(odds)));
}

std::shared_ptr<DropItem> DropManager::Drop(double ratio) const {
  constexpr std::int32_t nothingOdds = info::MatchRewards::NOTHING_ODDS;
  auto nothing = std::make_shared<DropItem>(DropItem::NOTHING, nothingOdds);
  std::vector<std::shared_ptr<utils::RandomItem>> candidates;
  candidates.push_back(std::make_shared<utils::RandomItem>(nothing, nothingOdds));
  // The ratio scales the items but not the weight of nothing: odds of 15 at a ratio of 1.5 give
  // 22.5, cut to 22.
  for (const auto& item : allDrop)
    candidates.push_back(std::make_shared<utils::RandomItem>(item, std::trunc(item->Odds * ratio)));
  const auto picked = utils::Random::GetRandomItemByProbability(candidates);
  if (!picked) return nothing;
  const auto* chosen = std::any_cast<std::shared_ptr<DropItem>>(&picked->GetObject());
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so that case
  // falls back to nothing too.
  return chosen && *chosen ? *chosen : nothing;
}

void DropManager::Dispose() {
  allDrop.clear();
  disposed = true;
}

}  // namespace vodurozarorezi::hedgewick::stages::drops
