/*
 * The running year is not finished, so one is subtracted: for goal 1, currentYear 1 fails and 2
 * passes.
 */
#include "vodurozarorezi/hedgewick/achievements/YearCompleted.h"

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

bool YearCompleted::CheckForAchievement(const IAchievementsGame& game) const {
  auto stage = game.StageFacts();
  return stage && stage->currentYear - 1 >= year;
}

}  // namespace vodurozarorezi::hedgewick::achievements
