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
  for (const auto& type :
       {sc::NotificationsClient::CONNECTED, sc::NotificationsClient::SIGNEDIN, sc::NotificationsClient::DISCONNECTED}) {
    client.AddEventListener(type, [&](platform::core::Event& e) { events.push_back(e.type); });
  }
  client.AddEventListener(sc::NotificationsClient::NOTIFY_INBOX_MESSAGE, [&](platform::core::Event& e) {
    ids.push_back((*e.Params<std::shared_ptr<vodurozarorezi::userprofile::InboxMessage>>())->Id);
  });
  client.Init("127.0.0.1", peer.Port(), "me", 10000, false, 20000);
  ASSERT_TRUE(PumpUntil([&] { return client.IsConnected() && !peer.sessions.empty(); }));
  EXPECT_EQ(client.Link().KeepAliveDelay(), 10000);
  EXPECT_FALSE(sc::SocketConnectionPooler::getInstance()->Started()) << "the notification link does not batch";
  peer.Send(0, BlockFrame(Type::SignIn, "me"));
  peer.Send(0, BlockFrame(Type::NotifyInboxMessage, "", "4;a;b", "broken"));
  peer.Send(0, BlockFrame(Type::NotifyInboxMessage, "", "4;A%20B;u12;7", "m1"));
  ASSERT_TRUE(PumpUntil([&] { return !ids.empty(); }));
  Settle();
  EXPECT_EQ(ids, std::vector<std::string>{"m1"});
  client.ForceClose();
  EXPECT_EQ(events, (std::vector<std::string>{sc::NotificationsClient::CONNECTED, sc::NotificationsClient::SIGNEDIN,
                                              sc::NotificationsClient::DISCONNECTED}));
}

}  // namespace
}  // namespace socketconnection_test
