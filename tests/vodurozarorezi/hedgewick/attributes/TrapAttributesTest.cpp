/*
 * Checks that every trap asks one shared source whether it is available, and that a hero's lookup
 * by id returns the first match.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {
namespace {

TEST(TrapAttributesTest, AvailabilityIsAskedOfTheInstalledSource) {
  TrapAttributes trap;
  trap.TrapId = 504;
  EXPECT_FALSE(trap.IsAvailable()) << "without a timed-upgrade manager no trap is available";
  TrapAttributes::SetAvailabilitySource([](std::uint32_t id) { return id != 504; });
  EXPECT_FALSE(trap.IsAvailable());
  trap.TrapId = 505;
  EXPECT_TRUE(trap.IsAvailable());
  // The source is static and would outlive this test, so it is emptied again; an empty function
  // also counts as no source.
  TrapAttributes::SetAvailabilitySource({});
  EXPECT_FALSE(trap.IsAvailable());
}

TEST(TrapAttributesTest, GetTrapFindsTheFirstOwnedTrapOfAnId) {
  PlayerAttributes hero;
  for (std::uint32_t level : {2u, 5u}) {
    auto trap = std::make_shared<TrapAttributes>();
    trap->TrapId = 501;
    trap->TrapLvl = level;
    hero.Traps.push_back(trap);
  }
  // The null entry stands last, so the search for 502 has to step over it before it can answer
  // null.
  hero.Traps.push_back(nullptr);
  ASSERT_NE(hero.GetTrap(501), nullptr);
  EXPECT_EQ(hero.GetTrap(501)->TrapLvl, 2u);
  EXPECT_EQ(hero.GetTrap(502), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::attributes
