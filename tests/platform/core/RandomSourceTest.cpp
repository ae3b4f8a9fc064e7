// The one random source: a seed repeats its draws, reals stay in [0, 1).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RandomSource.h"

namespace platform::core {
namespace {

TEST(RandomSourceTest, ASeedRepeatsEveryKindOfDraw) {
  const auto draws = [] {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(RandomSource::Next());
      out.push_back(static_cast<double>(RandomSource::NextBits() >> 11));
    }
    return out;
  };
  RandomSource::Seed(2024);
  const auto first = draws();
  RandomSource::Seed(2024);
  EXPECT_EQ(draws(), first);
  RandomSource::Seed(2025);
  EXPECT_NE(draws(), first);
  for (std::size_t i = 0; i < first.size(); i += 2) {
    EXPECT_GE(first[i], 0.0);
    EXPECT_LT(first[i], 1.0);
  }
}

}  // namespace
}  // namespace platform::core
