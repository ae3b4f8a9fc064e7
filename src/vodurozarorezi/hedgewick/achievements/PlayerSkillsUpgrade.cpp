/*
 * Compares the hero's skill level with an inclusive minimum; no stage is consulted, so it can be
 * met between matches.
 */
#include "vodurozarorezi/hedgewick/achievements/PlayerSkillsUpgrade.h"

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

bool PlayerSkillsUpgrade::CheckForAchievement(const IAchievementsGame& game) const {
  return game.HeroSkillLevel() >= requiredLevel;
}

}  // namespace vodurozarorezi::hedgewick::achievements
