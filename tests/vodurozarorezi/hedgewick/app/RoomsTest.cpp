/*
 * Follows a multiplayer room from the panel that announces it to the start of the game, a timeout
 * or the player leaving. A matchmaking room, or a private room joined as a guest, starts the
 * single watchdog. GAME_READY or closing the matchmaking panel stops it; otherwise it runs out
 * after about 8 s, reports the failure, marks the room as deleted and disconnects. The last test
 * reads rooms from launch arguments, which lead to the invite panel.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace app_test {

namespace {
// The private-room panel's share link of a room.
std::string ShareLink(const std::string& room) {
  std::string url = vodurozarorezi::hedgewick::settings::StaticSettings::DeepLinkingJoinGameUrl();
  // The 3 is the length of the placeholder. The address must contain it, because replace() throws
  // when find() comes back with npos.
  return url.replace(url.find("{0}"), 3, room);
}
}  // namespace

class RoomsTest : public AppTest {
 protected:
  void OpenMatchmaking() {
    app::StartGameManager::getInstance()->DispatchEventWith(app::StartGameEvent::PLAY_MULTIPLAYER);
    // The count is exact, so this is called once per test. A failed assertion returns from this
    // helper alone, not from the test.
    ASSERT_EQ(matchMakingPanel->shown.size(), 1u);
  }
};

TEST_F(RoomsTest, WatchdogEndsAnAttemptThatNeverGetsReady) {
  StartToHome();
  OpenMatchmaking();
  matchMakingPanel->RoomReady("555");
  ASSERT_TRUE(root->WatchdogRunning());
  EXPECT_EQ(socket->calls.front(), "Init 127.0.0.1:9000 " + store->profile->GuestUserId);
  // The two runs bracket the limit: nothing is shown at 7900 ms, and the attempt is over by 8100
  // ms.
  Run(7900);
  EXPECT_TRUE(messageBox->shown.empty());
  Run(200);
  EXPECT_FALSE(root->WatchdogRunning());
  EXPECT_EQ(messageBox->shown, std::vector<std::string>{"Warning.CouldNotConnect 2"});
  EXPECT_EQ(matchMaking->calls, std::vector<std::string>{"MarkRoomAsDeleted 555"});
  EXPECT_FALSE(socket->connected);
  EXPECT_FALSE(mp::MultiplayerSettings::RoomInfo);
}

TEST_F(RoomsTest, WatchdogIsClearedByGameReadyPanelCloseAndANewAttempt) {
  StartToHome();
  OpenMatchmaking();
  // A second room restarts the one watchdog instead of adding another.
  matchMakingPanel->RoomReady("1");
  Run(5000);
  matchMakingPanel->RoomReady("2");
  // 10 s after the first room its own watchdog would have fired at 8 s; restarted at 5 s, it is
  // not due until 13 s.
  Run(5000);
  EXPECT_TRUE(messageBox->shown.empty());
  EXPECT_TRUE(root->WatchdogRunning());
  gameData->DispatchEventWith(svc::ISocketGameDataManager::GAME_READY);
  EXPECT_FALSE(root->WatchdogRunning());
  EXPECT_TRUE(app::Hedgewick::InGame);
  // Long enough for a watchdog that was still running to show its message.
  Run(9000);
  EXPECT_TRUE(messageBox->shown.empty());
  EXPECT_TRUE(root->CurrentStage);
  EXPECT_TRUE(mp::MultiplayerSettings::OnlineGame);
}

TEST_F(RoomsTest, ClosingTheMatchmakingPanelClearsTheWatchdogAndDisconnects) {
  StartToHome();
  OpenMatchmaking();
  matchMakingPanel->RoomReady("7");
  matchMakingPanel->Close();
  EXPECT_FALSE(root->WatchdogRunning());
  EXPECT_FALSE(socket->connected);
  Run(9000);
  EXPECT_TRUE(messageBox->shown.empty());
}

TEST_F(RoomsTest, PrivateRoomsWatchOnlyForAGuest) {
  StartToHome();
  invite->open = true;
  invite->owner = true;
  invite->RoomReady("11");
  EXPECT_TRUE(mp::MultiplayerSettings::IsFriendInviteGame);
  EXPECT_FALSE(root->WatchdogRunning());
  invite->owner = false;
  invite->RoomReady("12");
  EXPECT_TRUE(root->WatchdogRunning());
  // A private-room game waits for its own pre-game panel.
  app::StartGameManager::GameType = app::StartGameManager::PLAY_INVITE;
  gameData->DispatchEventWith(svc::ISocketGameDataManager::GAME_READY);
  EXPECT_FALSE(root->WatchdogRunning());
  EXPECT_FALSE(app::Hedgewick::InGame);
}

TEST_F(RoomsTest, LaunchReadings) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rooms;
    std::string messageId;
    std::vector<std::string> facebook;
  };
  // The second row's id has characters after the number and opens no room. In the last row the
  // room is not in the arguments: it comes with the social event, as a share link.
  for (const auto& c : std::vector<Case>{
           {"deep link", {"hedgewick://join/4242"}, {"4242"}, "", {}},
           {"bad room id", {"hedgewick://join/42&x=1"}, {}, "", {}},
           {"notification", {R"({"extras":{"messageId":"m1"}})"}, {}, "m1", {}},
           {"facebook request", {"request_ids=9", "com.facebook.katana"}, {"77"}, "", {"request_ids=9"}},
       }) {
    SCOPED_TRACE(c.name);
    StartToHome();
    // The home screen is up: the root acts on the launch itself.
    h.App().DispatchEventWith(platform::runtime::LifecycleEvent::INVOKE, false, c.args);
    if (!c.facebook.empty())
      social->DispatchEventWith(svc::ISocialManager::FACEBOOK_GAME_INVITE, false, ShareLink("77"));
    Run(800);
    EXPECT_EQ(invite->shown, c.rooms);
    EXPECT_EQ(root->InvokeMessageId, c.messageId);
    EXPECT_EQ(social->processed, c.facebook);
    // Later home screens read the same launch again and act on nothing.
    root->CheckInvokeArgs();
    Run(800);
    EXPECT_EQ(invite->shown, c.rooms);
    // The fakes outlive the game, so their lists are emptied for the next row.
    game.reset();
    invite->shown.clear();
    social->processed.clear();
  }
}

}  // namespace app_test
