// The ids of GameService.xml as the game packages it (UTF-8 with a byte-order mark).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/codec/XmlDocument.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

namespace {

namespace gs = vodurozarorezi::hedgewick::gameservices;
using gs::GameServiceConfigHandler;

// Each test starts from the real XML file, parsed anew and handed to the static handler. SetUp and
// TearDown bracket that static state together with the device profile, so a profile set in one
// test does not reach the next.
class GameServiceConfigHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binary mode hands over the bytes as they are stored. If the file can't be opened, source
    // stays empty and the comparison of its first three bytes fails, since substr(0, 3) of an
    // empty string is empty and does not throw.
    std::ifstream in(HW_GAME_SERVICE_XML, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    source = text.str();
    ASSERT_EQ(source.substr(0, 3), "\xEF\xBB\xBF") << "the file keeps its byte-order mark";
    auto parsed = platform::codec::XmlDocument::Parse(source);
    ASSERT_TRUE(parsed);
    gs::GameServicesManager::Init();  // the service type the handler takes
    GameServiceConfigHandler::Init(std::make_shared<const platform::codec::XmlDocument>(parsed.Value()), "");
  }
  void TearDown() override {
    GameServiceConfigHandler::Reset();
    gs::GameServicesManager::Reset();
    platform::runtime::Device::ResetToDefaults();
  }
  std::string source;
};

TEST_F(GameServiceConfigHandlerTest, BoardsAndAchievementsResolveOnAndOffAPhone) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  GameServiceConfigHandler::Reset();
  // The framework has already run SetUp once under the earlier profile; this second run
  // initialises the handler with Android set. A fatal assertion inside it would only leave SetUp,
  // not this test.
  SetUp();
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("Overall"), "Cgk68E13E73EAIL01DC3F");
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("Overall_GB"), "CgkDD182F85EAILD58F60");
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("Overall_ZZ"), "") << "a country without a board";
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("overall"), "") << "internal ids match with their case";
  EXPECT_EQ(GameServiceConfigHandler::GetAchievementId("Minions50"), "Cgk6B45C501EAIAF35DC4");
  EXPECT_EQ(GameServiceConfigHandler::GetAchievementId("Minions49"), "");

  // No Reset or Init follows this switch, so the lookups below expect the kind of id to follow the
  // current profile.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("Overall_US"), "overall_US");
  EXPECT_EQ(GameServiceConfigHandler::GetLeaderboardId("Overall_ZZ"), "");
  EXPECT_EQ(GameServiceConfigHandler::GetAchievementId("Minions50"), "Minions50");
}

TEST_F(GameServiceConfigHandlerTest, TheFileHoldsEighteenBoardsAndTheSeventeenAchievements) {
  auto parsed = platform::codec::XmlDocument::Parse(source);
  ASSERT_TRUE(parsed);
  auto root = parsed.Value().Root();
  EXPECT_EQ(root.Name(), "gamescore");
  auto boards = root.Child("leaderboards").Children("leaderboard");
  ASSERT_EQ(boards.size(), 18u);
  for (const auto& board : boards) {
    const std::string id = board.Attribute("internalId");
    const std::string external = board.Attribute("externalId");
    // "Overall_US" loses its first letter and gains "o", giving "overall_US", the id expected on
    // the desktop. An empty internalId would make substr(1) throw.
    EXPECT_EQ(external, "o" + id.substr(1)) << id;
    EXPECT_FALSE(board.Attribute("playId").empty()) << id;
  }
  auto achievements = root.Child("achievements").Children("achievement");
  ASSERT_EQ(achievements.size(), 17u);
  for (const auto& a : achievements) EXPECT_EQ(a.Attribute("externalId"), a.Attribute("internalId"));
}

}  // namespace
