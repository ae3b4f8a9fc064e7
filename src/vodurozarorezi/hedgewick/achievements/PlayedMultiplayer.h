// A two-player game was played to its end: always met when evaluated.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class PlayedMultiplayer : public AchievementBase {
 public:
  PlayedMultiplayer(std::string id, std::int32_t eventType) : AchievementBase(std::move(id), eventType) {}

 protected:
  bool CheckForAchievement(const IAchievementsGame&) const override { return true; }
};

}  // namespace vodurozarorezi::hedgewick::achievements
