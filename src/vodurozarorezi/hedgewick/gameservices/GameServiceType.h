// The game services a build can use; the game runs with GOOGLE_GAMES.
#pragma once

namespace vodurozarorezi::hedgewick::gameservices {

struct GameServiceType {
  static constexpr int IOS_GAME_CENTER = 1;
  static constexpr int GOOGLE_GAMES = 2;
  static constexpr int AMAZON_GAME_CIRCLE = 3;
};

}  // namespace vodurozarorezi::hedgewick::gameservices
