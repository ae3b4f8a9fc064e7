// A map as the stage plays it: its season maps in season order (by class name) and how many
// waves each season has in each year.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"

namespace vodurozarorezi::hedgewick::stages::stagemap {

class StageMapInfo {
 public:
  virtual ~StageMapInfo() = default;

  // Index 0 spring, 1 summer, 2 fall, 3 winter.
  const std::vector<std::string>& AllStageMap() const { return allStageMap; }
  // The waves of that season in that year (from 1); years past the table count as its last.
  // 0 for a season the table lacks.
  std::int32_t GetTotalWaves(std::int32_t year, std::int32_t season) const;
  // A new season map of the class named at that season's index, for that year; null for an
  // index or a name the map does not know.
  std::shared_ptr<StageMapBase> CreateStageMap(std::int32_t season, std::int32_t year) const;

  std::int32_t Id = 0;
  // [season][year - 1].
  std::vector<std::vector<std::int32_t>> AllWaveNum;

 protected:
  // Builds the season class of that name.
  virtual std::shared_ptr<StageMapBase> BuildStageMap(const std::string& className, std::int32_t year) const = 0;

  std::vector<std::string> allStageMap;
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap
