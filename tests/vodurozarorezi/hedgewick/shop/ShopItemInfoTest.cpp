/*
 * Checks the id and the random seed of a shop item, and that a new upgrade manager is idle.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

TEST(ShopItemInfoTest, UniqueIdJoinsTypeKindAndLevel) {
  struct Case {
    std::int32_t type, asset, level, id;
  };
  // The id is the decimal digits of type, asset and level written one after another: 10, 501 and 3
  // give 105013. The last case would give 10508123456, which does not fit an int32, so the id is
  // 0.
  for (const Case& c : {Case{10, 501, 3, 105013}, Case{20, 0, 4, 2004}, Case{30, 11, 0, 30110},
                        Case{10, 508, 12, 1050812}, Case{10, 508, 123456, 0}}) {
    ShopItemInfo item;
    item.Type = c.type;
    item.AssetId = c.asset;
    item.ToLevel = c.level;
    EXPECT_EQ(item.UniqueId(), c.id) << c.type << "/" << c.asset << "/" << c.level;
  }
}

TEST(ShopItemInfoTest, ANewItemDrawsItsRandomSeed) {
  // The seed is random, so the range of 0 to 19 is checked over many items.
  for (int i = 0; i < 100; ++i) {
    ShopItemInfo item;
    ASSERT_GE(item.RandomSeed, 0);
    ASSERT_LT(item.RandomSeed, 20);
  }
}

TEST(ShopItemInfoTest, ANewUpgradeManagerRunsNothing) {
  TimeBasedUpgradeManager manager;
  EXPECT_TRUE(manager.Traps.empty());
  EXPECT_EQ(manager.PlayerUpgradeInfo, nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
