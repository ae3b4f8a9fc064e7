// Uniform random reals and weighted random choice, all drawn from the program's one seedable
// source (platform::core::RandomSource).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vodurozarorezi/utils/RandomItem.h"

namespace vodurozarorezi::utils {

class Random {
 public:
  // The next uniform real in [0, 1) of the one source.
  static double Next();
  // Seeds the one source (tests, determinism checks); see RandomSource::Seed.
  static void Seed(std::uint64_t seed);

  // min + (max - min) x u: from min up to, but not including, max.
  static double GetRandomNumberByMinMax(double min, double max);
  // Picks an item with the probability of its weight over the sum of the weights; negative
  // weights count as 0. Sorts the list in place by weight (smallest first, stable). Null for an
  // empty list or when no item has a positive weight.
  static std::shared_ptr<RandomItem> GetRandomItemByProbability(std::vector<std::shared_ptr<RandomItem>>& items);
};

}  // namespace vodurozarorezi::utils
