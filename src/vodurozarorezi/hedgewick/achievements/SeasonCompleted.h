// A season target reached: a stage exists whose season map (the season just finished, at the
// moments the seasons are evaluated) is the one before the target or a later one of the same
// year. "summer" is met after spring, summer or fall; "fall" after summer or fall; "winter" after
// fall; any other target never.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class SeasonCompleted : public AchievementBase {
 public:
  SeasonCompleted(std::string id, std::int32_t eventType, std::string targetSeason)
      : AchievementBase(std::move(id), eventType), targetSeason(std::move(targetSeason)) {}

  // Whether finishing the season of mapId reaches the target (both compared in lower case).
  static bool Reaches(const std::string& target, const std::string& mapId);

 protected:
  bool CheckForAchievement(const IAchievementsGame& game) const override;

 private:
  std::string targetSeason;
};

}  // namespace vodurozarorezi::hedgewick::achievements
