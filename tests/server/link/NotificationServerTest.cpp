/*
 * Checks over plain TCP who receives an inbox message and when a connection ends. A test signs
 * clients in with blocks, publishes to the feed that the host was built with, and reads what the
 * server writes back. A client must be signed in before the publish to receive anything. Each
 * LinkClient counts the frames already waited for, so successive WaitFor(1) calls step through the
 * answers one by one.
 */
#include <gtest/gtest.h>

#include "LinkClient.h"
#include "doubles/UserSecretsDouble.h"
#include "server/link/LinkHost.h"
#include "server/link/NotificationServer.h"

namespace server_link_test {
namespace {

class NotificationServerTest : public ::testing::Test {
 protected:
  NotificationServerTest() {
    users.Add("ann", "secret-ann");
    users.Add("bob", "secret-bob");
    server::link::LinkHost::Options options;
    options.notificationPort = 0;
    host = std::make_unique<server::link::LinkHost>(users, feed, options);
  }

  doubles::UserSecretsDouble users;
  server::link::InboxFeed feed;
  std::unique_ptr<server::link::LinkHost> host;
};

TEST_F(NotificationServerTest, NewMessagesReachEveryConnectionOfTheirReceiverOnly) {
  // Two connections of the same user: the message must arrive on both, not just on the latest.
  LinkClient ann(host->NotificationPort());
  LinkClient annAgain(host->NotificationPort());
  LinkClient bob(host->NotificationPort());
  ASSERT_TRUE(ann.SignIn("ann", "secret-ann"));
  ASSERT_TRUE(annAgain.SignIn("ann", "secret-ann"));
  ASSERT_TRUE(bob.SignIn("bob", "secret-bob"));
  // The sender's name holds a semicolon and {EOF}; both must come back unchanged and must not
  // split the fields or the frame.
  feed.Publish({"m1", "ann", "bob", "Bob; the {EOF} builder", 4, "7"});
  ASSERT_TRUE(ann.WaitFor(1));
  ASSERT_TRUE(annAgain.WaitFor(1));
  const Block block = ann.Blocks().back();
  EXPECT_EQ(block.Type, Type::NotifyInboxMessage);
  EXPECT_EQ(block.BlockId, "m1");
  const auto message = block.ReadInboxFields();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, 4);
  EXPECT_EQ(message->fromName, "Bob; the {EOF} builder");
  EXPECT_EQ(message->fromUserId, "bob");
  EXPECT_EQ(message->payload, "7");
  // Absence can't be waited for, so bob reads for 100 ms to give a stray message time to arrive.
  bob.Idle(100);
  EXPECT_EQ(bob.frames.size(), 1u) << "only the sign-in answer";
}

TEST_F(NotificationServerTest, OnlyASignedInUserReceivesAndTypeTwoCloses) {
  LinkClient stranger(host->NotificationPort());
  stranger.SendBlock(Type::SignIn, "ann", "guess");
  ASSERT_TRUE(stranger.WaitFor(1));
  EXPECT_EQ(stranger.Types(), std::vector<std::int32_t>{Type::GeneralError});
  EXPECT_TRUE(stranger.WaitClosed());
  LinkClient ann(host->NotificationPort());
  ASSERT_TRUE(ann.SignIn("ann", "secret-ann"));
  ann.SendBlock(Type::HealthCheck, "", "", "3");
  ASSERT_TRUE(ann.WaitFor(1));
  EXPECT_EQ(ann.Blocks().back().BlockId, "3");
  // The close is awaited before the publish, so that no connection of ann's is left to receive m2.
  ann.SendBlock(Type::Disconnect, "ann");
  EXPECT_TRUE(ann.WaitClosed());
  feed.Publish({"m2", "ann", "bob", "Bob", 1, ""});
  // Starts at a value other than the expected 0, so the check also shows that the function ran on
  // the servers.
  std::uint64_t delivered = 99;
  host->RunOnServers(
      [&](server::link::RoomServer&, server::link::NotificationServer& n) { delivered = n.Delivered(); });
  EXPECT_EQ(delivered, 0u);
}

}  // namespace
}  // namespace server_link_test
