/*
 * Default-constructs a hero and a trap and pins their starting values, so a changed member default
 * in either type shows up here.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {
namespace {

TEST(PlayerAttributesTest, ANewHeroStartsAtLevelOneWithTheDefaultLineUp) {
  PlayerAttributes hero;
  EXPECT_EQ(hero.Experience, 0u);
  EXPECT_EQ(hero.Level, 1u);
  EXPECT_EQ(hero.UnlockedTrapSlots, 1);
  EXPECT_EQ(hero.SkinId, 0);
  EXPECT_TRUE(hero.Traps.empty());
  EXPECT_EQ(hero.PurchasedSkins, (std::vector<std::int32_t>{0}));
  // The line-up has five places from the start, 501 first and 0 in the rest, although Traps is
  // still empty.
  EXPECT_EQ(hero.TrapsLineUp, (std::vector<std::int32_t>{501, 0, 0, 0, 0}));
  TrapAttributes trap;
  EXPECT_EQ(trap.TrapId, 0u);
  EXPECT_EQ(trap.TrapLvl, 0u);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::attributes
