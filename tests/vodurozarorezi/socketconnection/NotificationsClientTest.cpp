/*
 * These tests run a notifications client against a TCP peer on loopback that plays the server. The
 * peer sends framed blocks, and the client turns them into events or into a remembered refusal.
 * Both ends advance only while the test pumps them, so each expectation about network traffic
 * follows a PumpUntil or a Settle.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "vodurozarorezi/socketconnection/NotificationsClient.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlockType.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

namespace socketconnection_test {
namespace {

using Type = sc::SocketConnectionMessageBlockType;

class NotificationsClientTest : public LinkFixture {};

TEST_F(NotificationsClientTest, PassesOnReadableInboxBlocksOnly) {
  sc::NotificationsClient client(context);
  std::vector<std::string> events;
  std::vector<std::string> ids;
  // Link states share one list, so the final check covers their order as well as their number.
  for (const auto& type :
       {sc::NotificationsClient::CONNECTED, sc::NotificationsClient::SIGNEDIN, sc::NotificationsClient::DISCONNECTED}) {
    client.AddEventListener(type, [&](platform::core::Event& e) { events.push_back(e.type); });
  }
  client.AddEventListener(sc::NotificationsClient::NOTIFY_INBOX_MESSAGE, [&](platform::core::Event& e) {
    ids.push_back((*e.Params<std::shared_ptr<vodurozarorezi::userprofile::InboxMessage>>())->Id);
  });
  client.Init("127.0.0.1", peer.Port(), "me", 10000, false, 20000);
  // The client can be connected before the peer's accept handler has stored the session, and Send
  // looks the session up by index, so both are awaited.
  ASSERT_TRUE(PumpUntil([&] { return client.IsConnected() && !peer.sessions.empty(); }));
  EXPECT_EQ(client.Link().KeepAliveDelay(), 10000);
  EXPECT_FALSE(sc::SocketConnectionPooler::getInstance()->Started()) << "the notification link does not batch";
  peer.Send(0, BlockFrame(Type::SignIn, "me"));
  // The unreadable block goes first. TCP keeps the order, so once "m1" has been reported this one
  // has already been handled without an event.
  peer.Send(0, BlockFrame(Type::NotifyInboxMessage, "", "4;a;b", "broken"));
  peer.Send(0, BlockFrame(Type::NotifyInboxMessage, "", "4;A%20B;u12;7", "m1"));
  ASSERT_TRUE(PumpUntil([&] { return !ids.empty(); }));
  Settle();
  EXPECT_EQ(ids, std::vector<std::string>{"m1"});
  // The disconnect event is raised within this call, as the check follows without pumping.
  client.ForceClose();
  EXPECT_EQ(events, (std::vector<std::string>{sc::NotificationsClient::CONNECTED, sc::NotificationsClient::SIGNEDIN,
                                              sc::NotificationsClient::DISCONNECTED}));
}

// A refused sign-in is not tried again with the same secret, whatever asks for the link (each
// home screen and each registration does); another secret is tried at once. An error block that
// answers no sign-in refuses nothing.
TEST_F(NotificationsClientTest, ARefusedSecretIsTriedAgainOnlyOnceItHasChanged) {
  sc::NotificationsClient client(context);
  std::string secret = "old";
  // The source reads the variable by reference, so assigning to secret later changes what the
  // client sees.
  client.Link().SetSecretSource([&](const std::string&) { return secret; });
  // As the profile manager does: sign in once connected.
  client.AddEventListener(sc::NotificationsClient::CONNECTED, [&](platform::core::Event&) { client.SignIn(); });
  // Gives the secret carried by the session's first sign-in block, or a placeholder while the
  // session or block has not arrived, so it can be polled from the start.
  const auto signInOf = [&](std::size_t session) {
    if (peer.sessions.size() <= session) return std::string("(none)");
    for (const auto& block : peer.sessions[session]->Blocks())
      if (block.Type == Type::SignIn) return block.Data;
    return std::string("(none)");
  };
  const auto init = [&] { client.Init("127.0.0.1", peer.Port(), "me", 10000, false, 20000); };

  init();
  ASSERT_TRUE(PumpUntil([&] { return signInOf(0) == "old"; }));
  // No sign-in answer has been sent yet, so this error counts as the refusal of "old".
  peer.Send(0, BlockFrame(Type::GeneralError, "me"));
  peer.Close(0);
  ASSERT_TRUE(PumpUntil([&] { return !client.IsConnected() && client.Refused("me"); }));
  init();  // the next home screen
  Settle();
  EXPECT_EQ(peer.sessions.size(), 1u) << "no second attempt with the refused secret";
  // A refusal is tied to the user id it was given for.
  EXPECT_FALSE(client.Refused("someone-else"));

  secret = "new";  // a registration gave another
  // Already false before a new attempt: the refusal holds for the secret that was refused, and the
  // source now returns another.
  EXPECT_FALSE(client.Refused("me"));
  init();
  ASSERT_TRUE(PumpUntil([&] { return signInOf(1) == "new"; }));
  // The order matters: this answer completes the sign-in, so the same error block that refused
  // "old" now neither refuses "new" nor drops the link.
  peer.Send(1, BlockFrame(Type::SignIn, "me"));
  peer.Send(1, BlockFrame(Type::GeneralError, "me"));
  Settle();
  EXPECT_TRUE(client.IsConnected());
  EXPECT_FALSE(client.Refused("me")) << "an error after the sign-in's answer is no refusal";
  client.ForceClose();
}

}  // namespace
}  // namespace socketconnection_test
