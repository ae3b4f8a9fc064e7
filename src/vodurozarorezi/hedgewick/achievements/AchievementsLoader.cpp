/*
 * Builds the achievements and hands each to AchievementsManager with its internal id, the event
 * kind that triggers it and its goal. The base constructor looks up the service id and the enabled
 * state immediately, which is why the configuration must already be read.
 */
#include "vodurozarorezi/hedgewick/achievements/AchievementsLoader.h"

#include "vodurozarorezi/hedgewick/achievements/AchievementType.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"
#include "vodurozarorezi/hedgewick/achievements/MonstersKilled.h"
#include "vodurozarorezi/hedgewick/achievements/PlayedMultiplayer.h"
#include "vodurozarorezi/hedgewick/achievements/PlayerSkillsUpgrade.h"
#include "vodurozarorezi/hedgewick/achievements/PlayerXpLevel.h"
#include "vodurozarorezi/hedgewick/achievements/SeasonCompleted.h"
#include "vodurozarorezi/hedgewick/achievements/YearCompleted.h"

namespace vodurozarorezi::hedgewick::achievements {

// Each call appends a new set without looking for existing ids, so clear the manager before
// loading again.
void AchievementsLoader::LoadAllAchievements() {
  using T = AchievementType;
  auto add = [](std::shared_ptr<AchievementBase> a) { AchievementsManager::AddAchievement(std::move(a)); };
  // Goals are inclusive and independent: at skill level 5 one evaluation can complete Skills2 and
  // Skills5 but not Skills10.
  add(std::make_shared<PlayerSkillsUpgrade>("Skills2", T::SHOP_UPGRADE, 2));
  add(std::make_shared<PlayerSkillsUpgrade>("Skills5", T::SHOP_UPGRADE, 5));
  add(std::make_shared<PlayerSkillsUpgrade>("Skills10", T::SHOP_UPGRADE, 10));
  add(std::make_shared<MonstersKilled>("Minions50", T::IN_GAME_MONSTER_KILLED, 50));
  add(std::make_shared<MonstersKilled>("Minions100", T::IN_GAME_MONSTER_KILLED, 100));
  add(std::make_shared<MonstersKilled>("Minions200", T::IN_GAME_MONSTER_KILLED, 200));
  add(std::make_shared<MonstersKilled>("Minions300", T::IN_GAME_MONSTER_KILLED, 300));
  add(std::make_shared<MonstersKilled>("Minions500", T::IN_GAME_MONSTER_KILLED, 500));
  add(std::make_shared<PlayerXpLevel>("ReachedXP3", T::IN_GAME_XP_LEVEL, 3));
  add(std::make_shared<PlayerXpLevel>("ReachedXP5", T::IN_GAME_XP_LEVEL, 5));
  add(std::make_shared<PlayerXpLevel>("ReachedXP10", T::IN_GAME_XP_LEVEL, 10));
  // SEASON_COMPLETED and YEAR_COMPLETED are both 5, so an evaluation of either kind tests the
  // season and the year achievements together.
  add(std::make_shared<SeasonCompleted>("ReachedSummer", T::SEASON_COMPLETED, "summer"));
  add(std::make_shared<SeasonCompleted>("ReachedFall", T::SEASON_COMPLETED, "fall"));
  add(std::make_shared<SeasonCompleted>("ReachedWinter", T::SEASON_COMPLETED, "winter"));
  add(std::make_shared<PlayedMultiplayer>("PlayedMultiplayer", T::GAME_COMPLETED_MULTIPLAYER));
  // The last argument counts finished years: 1 is met once the stage's currentYear is 2, and 2
  // once it is 3.
  add(std::make_shared<YearCompleted>("CompletedYear1", T::YEAR_COMPLETED, 1));
  add(std::make_shared<YearCompleted>("CompletedYear2", T::YEAR_COMPLETED, 2));
}

}  // namespace vodurozarorezi::hedgewick::achievements
