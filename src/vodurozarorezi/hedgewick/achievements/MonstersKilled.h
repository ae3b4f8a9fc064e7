// A stage exists and its kill count of the match has reached the required number.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class MonstersKilled : public AchievementBase {
 public:
  MonstersKilled(std::string id, std::int32_t eventType, std::int32_t requiredKills)
      : AchievementBase(std::move(id), eventType), requiredKills(requiredKills) {}

 protected:
  bool CheckForAchievement(const IAchievementsGame& game) const override;

 private:
  std::int32_t requiredKills;
};

}  // namespace vodurozarorezi::hedgewick::achievements
