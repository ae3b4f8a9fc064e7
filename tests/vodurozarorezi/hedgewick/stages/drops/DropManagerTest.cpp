// The drop table: weights of the ratios, cut odds, and a disposed table.
#include <gtest/gtest.h>

#include <map>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropManager.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::drops {
namespace {

// Draws from a drop table many times and compares how often each item comes up with its share of
// the weights. StageTable supplies coins and diamonds, Draw counts the results by asset id, and
// the fixed seed makes a run repeatable.
constexpr std::int32_t COIN = info::AssetTypeList::DROP_COINS;
constexpr std::int32_t DIAMOND = info::AssetTypeList::DROP_DIAMOND;

// An id that was not drawn gets no entry in the map, so readers must look it up with find.
std::map<std::int32_t, int> Draw(const DropManager& table, double ratio, int draws) {
  std::map<std::int32_t, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[table.Drop(ratio)->AssetId];
  return counts;
}

DropManager StageTable() {
  DropManager table;
  table.AddItem(COIN, 15);
  table.AddItem(DIAMOND, 2);
  return table;
}

TEST(DropManagerTest, DrawsFollowTheWeightsOfTheRatio) {
  utils::Random::Seed(11);
  struct Case {
    double ratio;
    double nothing, coin, diamond;  // weights
  };
  // The ratio scales the items but not the 100 for nothing, and fractions are cut: at 0.5 the
  // coin's 7.5 becomes 7, at 0.4 the diamond's 0.8 becomes 0.
  const Case cases[] = {{1, 100, 15, 2}, {0.5, 100, 7, 1}, {0.4, 100, 6, 0}, {2, 100, 30, 4}};
  const int draws = 60000;
  for (const auto& c : cases) {
    const auto counts = Draw(StageTable(), c.ratio, draws);
    const double total = c.nothing + c.coin + c.diamond;
    const auto share = [&](std::int32_t id) {
      const auto found = counts.find(id);
      return found == counts.end() ? 0.0 : static_cast<double>(found->second) / draws;
    };
    EXPECT_NEAR(share(DropItem::NOTHING), c.nothing / total, 0.01) << c.ratio;
    EXPECT_NEAR(share(COIN), c.coin / total, 0.01) << c.ratio;
    // The diamond's share is small, 2 / 117 or about 0.017, so it needs a tighter margin than
    // 0.01.
    EXPECT_NEAR(share(DIAMOND), c.diamond / total, 0.004) << c.ratio;
    if (c.diamond == 0) {
      EXPECT_EQ(counts.count(DIAMOND), 0u) << "a weight of 0 never comes up";
    }
  }
}

TEST(DropManagerTest, OddsAreCutToWholeNumbersAndADisposedTableGivesNothing) {
  DropManager table;
  table.AddItem(COIN, 2.7);
  ASSERT_EQ(table.Items().size(), 1u);
  EXPECT_EQ(table.Items().front()->Odds, 2);
  table.Dispose();
  table.AddItem(DIAMOND, 50);
  EXPECT_TRUE(table.Items().empty());
  // Had the diamond's 50 been accepted, 200 draws would almost surely show one.
  for (int i = 0; i < 200; ++i) {
    const auto item = table.Drop(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->AssetId, DropItem::NOTHING);
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::drops
