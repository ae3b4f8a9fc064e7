/*
 * Compares the experience level with an inclusive minimum, so a jump from 2 to 4 still meets level
 * 3.
 */
#include "vodurozarorezi/hedgewick/achievements/PlayerXpLevel.h"

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

bool PlayerXpLevel::CheckForAchievement(const IAchievementsGame& game) const {
  return game.ExperienceLevel() >= requiredLevel;
}

}  // namespace vodurozarorezi::hedgewick::achievements
