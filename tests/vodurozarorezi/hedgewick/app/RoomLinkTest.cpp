// The root's room link as the program wires it, against the room server on loopback.
#include <gtest/gtest.h>

#include <thread>

#include "AppFixture.h"
#include "doubles/UserSecretsDouble.h"
#include "platform/net/SocketContext.h"
#include "server/link/LinkHost.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"

namespace app_test {

class RoomLinkTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    realRoomLink = true;
    platform::net::SocketContext::Main().AttachTo(h.App());
    server::link::LinkHost::Options options;
    options.notificationPort = 0;
    servers = std::make_unique<server::link::LinkHost>(users, feed, options);
  }
  void TearDown() override {
    vodurozarorezi::socketconnection::SocketConnection::getInstance()->ForceClose();
    AppTest::TearDown();
    servers.reset();
  }
  // Frames that take no game time, until the sockets on both sides have done their part (at most
  // 20 s of real time, for a loaded machine).
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end) {
      h.Step(1, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::size_t Connections() {
    std::size_t n = 0;
    servers->RunOnServers(
        [&](server::link::RoomServer& r, server::link::NotificationServer&) { n = r.ConnectionCount(); });
    return n;
  }

  doubles::UserSecretsDouble users;
  server::link::InboxFeed feed;
  std::unique_ptr<server::link::LinkHost> servers;
};

TEST_F(RoomLinkTest, ARoomOpensTheLinkToItsServerAndTheWatchdogClosesIt) {
  StartToHome();
  app::StartGameManager::getInstance()->DispatchEventWith(app::StartGameEvent::PLAY_MULTIPLAYER);
  matchMakingPanel->RoomReady("r1", servers->RoomPort());
  auto* link = vodurozarorezi::socketconnection::SocketConnection::getInstance();
  ASSERT_TRUE(FramesUntil([&] { return link->IsConnected() && Connections() == 1; }));
  EXPECT_EQ(link->UserId(), store->profile->GuestUserId);
  // Nobody answers the join here: the watchdog gives up, and the link leaves the server.
  Run(8050);
  EXPECT_EQ(messageBox->shown, std::vector<std::string>{"Warning.CouldNotConnect 2"});
  EXPECT_TRUE(FramesUntil([&] { return !link->IsConnected() && Connections() == 0; }));
}

TEST_F(RoomLinkTest, ARefusedConnectionEndsTheAttemptAtOnce) {
  StartToHome();
  app::StartGameManager::getInstance()->DispatchEventWith(app::StartGameEvent::PLAY_MULTIPLAYER);
  const auto port = servers->RoomPort();
  servers.reset();
  matchMakingPanel->RoomReady("r2", port);
  ASSERT_TRUE(root->WatchdogRunning());
  EXPECT_TRUE(FramesUntil([&] { return !messageBox->shown.empty(); }));
  EXPECT_EQ(messageBox->shown, std::vector<std::string>{"Warning.CouldNotConnect 2"});
  EXPECT_FALSE(root->WatchdogRunning());
  EXPECT_EQ(matchMaking->calls, std::vector<std::string>{"MarkRoomAsDeleted r2"});
}

TEST_F(RoomLinkTest, ALinkErrorWithNoPanelWaitingChangesNothing) {
  StartToHome();
  const auto port = servers->RoomPort();
  servers.reset();
  // A private room whose panel is not waiting (its owner's) has no watchdog.
  invite->RoomReady("r3", port);
  ASSERT_FALSE(root->WatchdogRunning());
  for (int i = 0; i < 100; ++i) h.Step(1, 0);
  EXPECT_TRUE(messageBox->shown.empty());
  EXPECT_TRUE(mp::MultiplayerSettings::RoomInfo);
}

}  // namespace app_test
