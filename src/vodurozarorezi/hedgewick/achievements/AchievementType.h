// The kinds of game event that can complete an achievement (the numbers the callers pass).
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::achievements {

struct AchievementType {
  static constexpr std::int32_t SHOP_UPGRADE = 0;
  static constexpr std::int32_t IN_GAME_MONSTER_KILLED = 1;
  static constexpr std::int32_t IN_GAME_XP_LEVEL = 2;
  static constexpr std::int32_t GAME_COMPLETED_MULTIPLAYER = 3;
  static constexpr std::int32_t GAME_COMPLETED = 4;
  static constexpr std::int32_t SEASON_COMPLETED = 5;
  static constexpr std::int32_t YEAR_COMPLETED = 5;
};

}  // namespace vodurozarorezi::hedgewick::achievements
