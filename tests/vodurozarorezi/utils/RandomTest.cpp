/*
 * Checks the seeded random source and the choice of an item by weight. Each test that judges drawn
 * numbers seeds the shared source first, which makes its run repeatable. The choice cuts weights
 * to whole numbers, takes negative ones as 0, and sorts the caller's list in place, so ids rather
 * than positions identify the items.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::utils {
namespace {

using Items = std::vector<std::shared_ptr<RandomItem>>;

std::shared_ptr<RandomItem> Item(int id, double weight) { return std::make_shared<RandomItem>(id, weight); }
// Works only for items that hold an int; any_cast throws for another type.
int Id(const std::shared_ptr<RandomItem>& item) { return std::any_cast<int>(item->GetObject()); }

TEST(RandomTest, MinMaxStaysInTheHalfOpenRange) {
  Random::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    const double r = Random::GetRandomNumberByMinMax(-3, 5);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 5);
  }
}

TEST(RandomTest, TheSeededSourceRepeatsItself) {
  Random::Seed(42);
  const double a = Random::Next(), b = Random::Next();
  Random::Seed(42);
  EXPECT_EQ(Random::Next(), a);
  EXPECT_EQ(Random::Next(), b);
}

TEST(RandomTest, WeightedChoiceFollowsTheWeights) {
  Random::Seed(1234);
  std::map<int, int> counts;
  Items items{Item(3, 300), Item(1, 100)};
  for (int i = 0; i < 8000; ++i) ++counts[Id(Random::GetRandomItemByProbability(items))];
  // The share is 100 / 400 = 0.25. Over 8000 draws the standard deviation is about 0.005, so 0.02
  // leaves room for roughly four of them.
  EXPECT_NEAR(counts[1] / 8000.0, 0.25, 0.02);
  EXPECT_NEAR(counts[3] / 8000.0, 0.75, 0.02);
}

TEST(RandomTest, WeightedChoiceEdgeCases) {
  struct Case {
    const char* name;
    std::vector<double> weights;
    int expected;  // id (index) always chosen, or -1 for null
  };
  const std::vector<Case> cases = {
      {"empty list", {}, -1},
      {"single positive item", {5}, 0},
      {"all zero", {0, 0, 0}, -1},
      {"negative weights count as 0", {-50, 0}, -1},
      {"a negative weight is never chosen", {-50, 7}, 1},
      {"weight below one cuts to 0", {0.9, 3}, 1},
      {"NaN weight counts as 0", {std::nan(""), 2}, 1},
  };
  Random::Seed(99);
  for (const auto& c : cases) {
    // One draw could be right by luck, so each case repeats 200 times, with a new list because the
    // choice reorders the one it gets.
    for (int draw = 0; draw < 200; ++draw) {
      Items items;
      for (std::size_t i = 0; i < c.weights.size(); ++i) items.push_back(Item(static_cast<int>(i), c.weights[i]));
      auto chosen = Random::GetRandomItemByProbability(items);
      if (c.expected < 0) {
        ASSERT_EQ(chosen, nullptr) << c.name;
      } else {
        ASSERT_NE(chosen, nullptr) << c.name;
        ASSERT_EQ(Id(chosen), c.expected) << c.name;
      }
    }
  }
}

TEST(RandomTest, WeightsAreWholeAndTheListEndsSorted) {
  EXPECT_EQ(RandomItem(0, 2.9).Probability(), 2);
  // The cut goes towards zero: -2.9 becomes -2, not -3.
  EXPECT_EQ(RandomItem(0, -2.9).Probability(), -2);
  Items items{Item(0, 30), Item(1, 10), Item(2, 20)};
  Random::GetRandomItemByProbability(items);
  // Ascending weights 10, 20, 30 give the ids 1, 2, 0.
  EXPECT_EQ(Id(items[0]), 1);
  EXPECT_EQ(Id(items[1]), 2);
  EXPECT_EQ(Id(items[2]), 0);
}

TEST(RandomTest, DisposeDropsTheItem) {
  RandomItem item(std::make_shared<int>(3), 1);
  item.Dispose();
  EXPECT_FALSE(item.GetObject().has_value());
}

}  // namespace
}  // namespace vodurozarorezi::utils
