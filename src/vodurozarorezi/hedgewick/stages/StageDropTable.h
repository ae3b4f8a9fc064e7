// The stage's drop table: what a dying minion leaves (nothing, a coin or a diamond) and how much
// it is worth. Each draw weighs "no drop" 100, the coin 15 and the diamond 2, the last two times
// the minion's drop rate, each weight cut to a whole number.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages {

class StageDropTable {
 public:
  static constexpr std::int32_t NONE = 0, COIN = 1100, DIAMOND = 1101;
  static constexpr double NO_DROP_WEIGHT = 100, COIN_ODDS = 15, DIAMOND_ODDS = 2;

  // NONE, COIN or DIAMOND, on the game's random source.
  static std::int32_t Draw(double dropRateRatio);
  // A coin is worth ceil(xp x 0.15), a diamond ceil(xp x 0.01), anything else 1.
  static std::int32_t Amount(std::int32_t dropType, double minionXp);
};

}  // namespace vodurozarorezi::hedgewick::stages
