/*
 * Holds one weak reference to the game, so installing it does not keep it alive.
 */
#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

namespace {
std::weak_ptr<IAchievementsGame>& Installed() {
  static std::weak_ptr<IAchievementsGame> game;
  return game;
}
}  // namespace

void IAchievementsGame::Install(std::weak_ptr<IAchievementsGame> game) { Installed() = std::move(game); }

// Null also once the installed game's owners have released it.
std::shared_ptr<IAchievementsGame> IAchievementsGame::Current() { return Installed().lock(); }

}  // namespace vodurozarorezi::hedgewick::achievements
