// Creates the game's 17 achievements and registers them, once the game-service configuration
// has been read.
#pragma once

namespace vodurozarorezi::hedgewick::achievements {

class AchievementsLoader {
 public:
  static void LoadAllAchievements();
};

}  // namespace vodurozarorezi::hedgewick::achievements
