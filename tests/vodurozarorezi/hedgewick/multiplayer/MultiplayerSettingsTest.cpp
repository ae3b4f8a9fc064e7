/*
 * Checks the player list held in the static multiplayer settings: adding, updating, finding,
 * removing and clearing players by user id. Each test passes bare records through the static calls
 * and reads the shared list back. Because that list outlives a test, the fixture resets it before
 * and after each one.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"

namespace vodurozarorezi::hedgewick::multiplayer {
namespace {

std::shared_ptr<info::PlayerInfo> Player(const std::string& id, std::int32_t position = 0, std::int32_t skin = 0) {
  auto p = std::make_shared<info::PlayerInfo>();
  p->InfoUser = std::make_shared<users::UserInfo>();
  p->InfoUser->Id = id;
  p->PlayerPosition = position;
  p->AssetTypeId = skin;
  return p;
}

class MultiplayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { MultiplayerSettings::Reset(); }
  void TearDown() override { MultiplayerSettings::Reset(); }
};

TEST_F(MultiplayerSettingsTest, AddPlayerAppendsNewIdsAndUpdatesListedOnes) {
  auto local = Player("me", 5);
  MultiplayerSettings::AddPlayer(local);
  // Passing false keeps the 7 although the entry lands at index 1, while the 5 of the first player
  // became its index 0.
  MultiplayerSettings::AddPlayer(Player("guest", 7), false);
  EXPECT_EQ(local->PlayerPosition, 0) << "a new entry takes its index";
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo[1]->PlayerPosition, 7) << "or keeps its own position";
  // The id is already listed, so position 1 and skin 3 are copied into the old record, which stays
  // the same object, and the list keeps two entries.
  auto again = Player("me", 1, 3);
  again->Level = 40;
  MultiplayerSettings::AddPlayer(again);
  ASSERT_EQ(MultiplayerSettings::AllPlayersInfo.size(), 2u);
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo[0], local);
  EXPECT_EQ(local->PlayerPosition, 1);
  EXPECT_EQ(local->AssetTypeId, 3);
  EXPECT_NE(local->Level, 40) << "nothing else of the new record is kept";
}

TEST_F(MultiplayerSettingsTest, LookupAndRemovalByUserId) {
  MultiplayerSettings::AddPlayer(Player("a"));
  MultiplayerSettings::AddPlayer(Player("b"));
  EXPECT_EQ(MultiplayerSettings::GetPlayerInfo("b"), MultiplayerSettings::AllPlayersInfo[1]);
  EXPECT_FALSE(MultiplayerSettings::GetPlayerInfo("c"));
  // An unknown id removes nothing; removing "a" then moves "b" up to index 0.
  MultiplayerSettings::RemovePlayer("c");
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo.size(), 2u);
  MultiplayerSettings::RemovePlayer("a");
  ASSERT_EQ(MultiplayerSettings::AllPlayersInfo.size(), 1u);
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo[0]->InfoUser->Id, "b");
  MultiplayerSettings::ResetPlayers();
  EXPECT_TRUE(MultiplayerSettings::AllPlayersInfo.empty());
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::multiplayer
