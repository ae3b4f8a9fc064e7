// A stage exists whose finished years (its year count less one) have reached the year.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class YearCompleted : public AchievementBase {
 public:
  YearCompleted(std::string id, std::int32_t eventType, std::int32_t year)
      : AchievementBase(std::move(id), eventType), year(year) {}

 protected:
  bool CheckForAchievement(const IAchievementsGame& game) const override;

 private:
  std::int32_t year;
};

}  // namespace vodurozarorezi::hedgewick::achievements
