// The experience level of the player's card has reached the required level.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class PlayerXpLevel : public AchievementBase {
 public:
  PlayerXpLevel(std::string id, std::int32_t eventType, std::int32_t requiredLevel)
      : AchievementBase(std::move(id), eventType), requiredLevel(requiredLevel) {}

 protected:
  bool CheckForAchievement(const IAchievementsGame& game) const override;

 private:
  std::int32_t requiredLevel;
};

}  // namespace vodurozarorezi::hedgewick::achievements
