// The servers of one machine together: the room and notification servers sign users in with
// the secrets the back office gave them, a message the back office keeps reaches its receiver's
// live link at once, and the rooms it hands out name this room server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LinkClient.h"
#include "server/host/ServerHost.h"
#include "tests/support/backoffice/WireClient.h"

namespace server::host {
namespace {

using server_link_test::LinkClient;
using server_link_test::Type;
using support::backoffice::WireClient;

class ServerHostTest : public ::testing::Test {
 protected:
  ServerHostTest() {
    folder = std::filesystem::temp_directory_path() / ("hw-host-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    options.dataFolder = folder;
    options.port = 0;
    options.roomHost = "127.0.0.1";
    options.roomPort = 0;
    options.notificationPort = 0;
    options.threads = 8;
    options.quiet = true;
    host = std::make_unique<ServerHost>(options);
    host->Start();
  }
  ~ServerHostTest() override {
    host.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  ServerOptions options;
  std::unique_ptr<ServerHost> host;
};

TEST_F(ServerHostTest, TheLinksSignInWithTheBackOfficeSecretAndAKeptMessageArrivesLive) {
  WireClient ann(host->BackOfficePort(), "1000000001");
  WireClient bob(host->BackOfficePort(), "1000000002");
  ASSERT_TRUE(ann.Register("Ann"));
  ASSERT_TRUE(bob.Register("Bob"));

  LinkClient guess(host->NotificationPort());
  guess.SendBlock(Type::SignIn, ann.UserId(), bob.Secret());
  ASSERT_TRUE(guess.WaitFor(1));
  EXPECT_EQ(guess.Types(), std::vector<std::int32_t>{Type::GeneralError}) << "another user's secret";
  LinkClient annLive(host->NotificationPort());
  ASSERT_TRUE(annLive.SignIn(ann.UserId(), ann.Secret()));

  ASSERT_EQ(
      bob.Post("/SendPrivateMessage.aspx", {{"to", ann.UserId()}, {"type", "4"}, {"payload", "12"}}).Element("result"),
      "true");
  ASSERT_TRUE(annLive.WaitFor(1)) << "the message comes over the live link";
  const auto block = annLive.Blocks().back();
  EXPECT_EQ(block.Type, Type::NotifyInboxMessage);
  const auto message = block.ReadInboxFields();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->fromUserId, bob.UserId());
  EXPECT_EQ(message->fromName, "Bob");
  EXPECT_EQ(message->payload, "12");
  EXPECT_FALSE(block.BlockId.empty()) << "the id the inbox keeps it under";

  // A room names this room server, where its creator signs in with the same secret.
  const auto room = ann.Get("/MatchMaking.aspx?userId=" + ann.UserId() + "&messageType=4").Element("message");
  EXPECT_EQ(room.substr(room.find(';') + 1), "127.0.0.1:" + std::to_string(host->RoomPort()));
  LinkClient annRoom(host->RoomPort());
  EXPECT_TRUE(annRoom.SignIn(ann.UserId(), ann.Secret()));
}

}  // namespace
}  // namespace server::host
