/*
 * Compares the stage's kills with an inclusive goal: for 50, 49 kills fail and 50 pass; without a
 * stage it fails.
 */
#include "vodurozarorezi/hedgewick/achievements/MonstersKilled.h"

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

bool MonstersKilled::CheckForAchievement(const IAchievementsGame& game) const {
  auto stage = game.StageFacts();
  return stage && stage->monstersKilled >= requiredKills;
}

}  // namespace vodurozarorezi::hedgewick::achievements
