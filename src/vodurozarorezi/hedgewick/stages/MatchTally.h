// What the match has counted so far: the local player's gains and kills since the start or the
// last end of the match, and the house's health. The stage owns one; its kills, pick-ups and
// arrivals add to it, EndStage pays the gains into the save and clears them, and the start of a
// season or a retry makes the house whole again.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages {

struct MatchTally {
  // The house's health at the start of every season and retry.
  static constexpr double HOUSE_MAX_HEALTH = 8;

  // Experience earned by the local player.
  std::int32_t PlayerXpGain = 0;
  // Coins and diamonds the local hero picked up.
  std::int32_t PlayerGoldGain = 0;
  std::int32_t PlayerGemGain = 0;
  // Minions killed by the local hero or by what he owns.
  std::int32_t PlayerMonsterKilled = 0;
  double StageMaxHealth = HOUSE_MAX_HEALTH;
  // Never below 0; the match ends when it reaches 0.
  double StageHealth = HOUSE_MAX_HEALTH;

  void ClearGains() { PlayerXpGain = PlayerGoldGain = PlayerGemGain = PlayerMonsterKilled = 0; }
};

}  // namespace vodurozarorezi::hedgewick::stages
