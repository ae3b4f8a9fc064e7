// The drop table: weights of the ratios, cut odds, and a disposed table.
#include <gtest/gtest.h>

#include <map>

#include "vodurozarorezi/hedgewick/stages/drops/DropManager.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::drops {
namespace {

std::map<std::string, int> Draw(const DropManager& table, double ratio, int draws) {
  std::map<std::string, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[table.Drop(ratio)->AssetId];
  return counts;
}

DropManager StageTable() {
  DropManager table;
  table.AddItem("1100", 15);
  table.AddItem("1101", 2);
  return table;
}

TEST(DropManagerTest, DrawsFollowTheWeightsOfTheRatio) {
  utils::Random::Seed(11);
  struct Case {
    double ratio;
    double nothing, coin, diamond;  // weights
  };
  const Case cases[] = {{1, 100, 15, 2}, {0.5, 100, 7, 1}, {0.4, 100, 6, 0}, {2, 100, 30, 4}};
  const int draws = 60000;
  for (const auto& c : cases) {
    const auto counts = Draw(StageTable(), c.ratio, draws);
    const double total = c.nothing + c.coin + c.diamond;
    const auto share = [&](const char* id) {
      const auto found = counts.find(id);
      return found == counts.end() ? 0.0 : static_cast<double>(found->second) / draws;
    };
    EXPECT_NEAR(share("0"), c.nothing / total, 0.01) << c.ratio;
    EXPECT_NEAR(share("1100"), c.coin / total, 0.01) << c.ratio;
    EXPECT_NEAR(share("1101"), c.diamond / total, 0.004) << c.ratio;
    if (c.diamond == 0) {
      EXPECT_EQ(counts.count("1101"), 0u) << "a weight of 0 never comes up";
    }
  }
}

TEST(DropManagerTest, OddsAreCutToWholeNumbersAndADisposedTableGivesNothing) {
  DropManager table;
  table.AddItem("1100", 2.7);
  ASSERT_EQ(table.Items().size(), 1u);
  EXPECT_EQ(table.Items().front()->Odds, 2);
  table.Dispose();
  table.AddItem("1101", 50);
  EXPECT_TRUE(table.Items().empty());
  for (int i = 0; i < 200; ++i) {
    const auto item = table.Drop(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->AssetId, "0");
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::drops
