// The registry of the game's achievements, in registration order. The places where something
// relevant happens call EvaluateAchievement with the kind of event; every achievement of that
// kind still taking part tests its condition.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

namespace vodurozarorezi::hedgewick::achievements {

class AchievementsManager {
 public:
  static void AddAchievement(std::shared_ptr<AchievementBase> achievement);
  static void EvaluateAchievement(std::int32_t eventType);
  static std::int32_t GetCompletedCount();
  static void Clear();
  static const std::vector<std::shared_ptr<AchievementBase>>& Achievements();
};

}  // namespace vodurozarorezi::hedgewick::achievements
