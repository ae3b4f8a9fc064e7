// The asset names of the ids, at the edges of every range.
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::info {
namespace {

// Each range is probed at its first and last id and, where a gap adjoins it, at the id just
// outside: 499 has no name, 500 and 508 do, 509 has none. Ids in the gaps, and the largest 32-bit
// value, must give no value at all, which differs from an empty name.
TEST(AssetTypeListTest, NamesAtTheRangeEdges) {
  const std::vector<std::pair<std::uint32_t, std::optional<std::string>>> cases = {
      {0, "Default"},
      {1, "Default2"},
      {9, "Pirate"},
      {11, "Santa"},
      {12, std::nullopt},
      {499, std::nullopt},
      {500, "SpikeWall"},
      {502, "DartThrower"},
      {508, "TNTMine"},
      {509, std::nullopt},
      {700, std::nullopt},  // the hero's projectile is drawn from his skin
      {701, "CannonProjectile"},
      {704, "DragonProjectile"},
      {705, std::nullopt},
      {999, std::nullopt},
      {1000, "Blob"},
      {1001, "BigFoot"},
      {1016, "Yeti"},
      {1017, std::nullopt},
      {1100, "Coin"},
      {1101, "Diamond"},
      {1102, std::nullopt},
      {0xFFFFFFFFu, std::nullopt},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(AssetTypeList::GetAssetByName(id), name) << id;
}

// Compares with literal numbers, so renumbering a constant fails here even if the name lookup was
// changed along with it. The last two checks go from constant to name and catch a constant that
// points at its neighbour.
TEST(AssetTypeListTest, ConstantsKeepTheirStoredValues) {
  EXPECT_EQ(AssetTypeList::PLAYER_SANTA, 11u);
  EXPECT_EQ(AssetTypeList::TRAP_TNTMINE, 508u);
  EXPECT_EQ(AssetTypeList::PROJECTILE_PLAYER, 700u);
  EXPECT_EQ(AssetTypeList::MONSTER_YETI, 1016u);
  EXPECT_EQ(AssetTypeList::DROP_DIAMOND, 1101u);
  EXPECT_EQ(AssetTypeList::GetAssetByName(AssetTypeList::MONSTER_SNOWBEAR), "Snowbear");
  EXPECT_EQ(AssetTypeList::GetAssetByName(AssetTypeList::TRAP_DOG), "Dog");
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::info
