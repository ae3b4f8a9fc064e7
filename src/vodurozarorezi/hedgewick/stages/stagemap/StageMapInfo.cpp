/*
 * Looks up wave counts and builds season maps by season index, testing the index before each table
 * access so that a bad one gives 0 or null.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapInfo.h"

#include <algorithm>

namespace vodurozarorezi::hedgewick::stages::stagemap {

std::int32_t StageMapInfo::GetTotalWaves(std::int32_t year, std::int32_t season) const {
  if (season < 0 || static_cast<std::size_t>(season) >= AllWaveNum.size()) return 0;
  const auto& years = AllWaveNum[static_cast<std::size_t>(season)];
  if (years.empty()) return 0;
  // Years below 1 count as year 1. With five columns, year 7 gives column 6, which is held to 4,
  // the last.
  const auto column = static_cast<std::size_t>(std::max(year, 1) - 1);
  return years[std::min(column, years.size() - 1)];
}

std::shared_ptr<StageMapBase> StageMapInfo::CreateStageMap(std::int32_t season, std::int32_t year) const {
  if (season < 0 || static_cast<std::size_t>(season) >= allStageMap.size()) return nullptr;
  return BuildStageMap(allStageMap[static_cast<std::size_t>(season)], year);
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap
