// What the match pays, in one place: the experience a kill earns, the odds and worth of the drops
// it may leave, the coins the experience brings at the end, and how often kills are counted for
// the achievements. The stage pays kills and the end of the match with them
// (stages/StageRewards.cpp), its drop table draws with the odds (stages/drops/DropManager) and a
// drop is worth its kind's share (stages/drops/DropBase::AmountForKill). A minion's Xp and
// EnergyReward are its level rows in the configuration file; its DropRateRatio stays 1.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::info {

struct MatchRewards {
  // A kill's experience is the minion's Xp times this (rounded, halves up): by the local hero,
  // by what he owns (a trap he set, its projectile). Any other kill pays nothing on this device.
  static constexpr double OWN_KILL_MULTIPLIER = 1.2;
  static constexpr double OWNED_KILL_MULTIPLIER = 1;

  // The drop table's weights, before the minion's DropRateRatio, against nothing's.
  static constexpr double COIN_ODDS = 15;
  static constexpr double DIAMOND_ODDS = 2;
  static constexpr std::int32_t NOTHING_ODDS = 100;
  // A drop's worth: the killed minion's Xp times this, rounded up (any other kind: 1).
  static constexpr double COIN_SHARE = 0.15;
  static constexpr double DIAMOND_SHARE = 0.01;

  // At the end of the match: coins for the experience earned (rounded, halves up).
  static constexpr double COINS_PER_XP = 0.1;
  // The minions-killed achievements are evaluated at every this many rewarded kills.
  static constexpr std::int32_t KILLS_PER_ACHIEVEMENT = 50;
};

}  // namespace vodurozarorezi::hedgewick::info
