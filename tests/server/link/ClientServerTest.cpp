// The game's own links against the servers: the room link through a whole room life, and the
// notification link receiving a message the back office hands to the inbox feed.
#include <gtest/gtest.h>

#include <thread>

#include "doubles/UserSecretsDouble.h"
#include "platform/codec/Amf3.h"
#include "platform/net/SocketContext.h"
#include "server/link/LinkHost.h"
#include "vodurozarorezi/socketconnection/NotificationsClient.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

namespace server_link_test {
namespace {

namespace sc = vodurozarorezi::socketconnection;
using platform::codec::AmfValue;
using sc::SocketConnectionEvent;

// The server host takes users and feed by reference, so both are declared before it and are
// destroyed after it. Tests ask the host for its ports instead of assuming numbers.
class ClientServerTest : public ::testing::Test {
 protected:
  ClientServerTest() {
    users.Add("ann", "secret-ann");
    users.Add("bob", "secret-bob");
    // Both players are seated before either link connects, because the room server answers a join
    // by an unseated user with an error.
    users.Seat("r1", "ann");
    users.Seat("r1", "bob");
    server::link::LinkHost::Options options;
    options.notificationPort = 0;
    host = std::make_unique<server::link::LinkHost>(users, feed, options);
  }

  // A room link that signs in when it connects and joins the room when signed in, as the
  // game-data manager does, recording what it reports.
  struct Player {
    // The listeners capture this, so a Player must stay where it was built. They also drive the
    // link: CONNECTED leads to SignIn, SIGNEDIN leads to JoinRoom, and a test only calls Init and
    // waits.
    Player(platform::net::SocketContext& context, const std::string& user) : link(context), user(user) {
      link.SetPooler(&pooler);
      // Yields "secret-ann" for "ann", the form in which the fixture registered its users.
      link.SetSecretSource([](const std::string& id) { return "secret-" + id; });
      for (const auto& type : {SocketConnectionEvent::CONNECTED, SocketConnectionEvent::SIGNEDIN,
                               SocketConnectionEvent::ROOM_CREATED, SocketConnectionEvent::ROOM_JOINED,
                               SocketConnectionEvent::PLAYER_JOINED, SocketConnectionEvent::PLAYER_DISCONNECTED,
                               SocketConnectionEvent::DISCONNECTED, SocketConnectionEvent::RECEIVED_GAME_DATA}) {
        link.AddEventListener(type, [this](platform::core::Event& e) {
          // The type is recorded before the reaction to it, so the list keeps the order of arrival
          // even if a reaction raises another event.
          events.push_back(e.type);
          if (e.type == SocketConnectionEvent::CONNECTED) link.SignIn();
          if (e.type == SocketConnectionEvent::SIGNEDIN) link.JoinRoom("r1");
          // An event carries one kind of parameters or none. The pointer is null for the other
          // kind, so game data and message blocks go to separate records.
          if (const auto* v = e.Params<AmfValue>()) received.push_back(*v);
          if (const auto* b = e.Params<sc::SocketConnectionMessageBlock>()) lastBlockUser = b->UserId;
        });
      }
    }
    // Runs before the members are destroyed, so the pooler is stopped while the link still exists.
    ~Player() { pooler.Stop(); }
    bool Has(const std::string& type) const { return std::find(events.begin(), events.end(), type) != events.end(); }

    // Declared before link and thus destroyed after it, since the link was given a pointer to it.
    sc::SocketConnectionPooler pooler;
    sc::SocketConnection link;
    std::string user;
    std::vector<std::string> events;
    std::vector<AmfValue> received;
    std::string lastBlockUser;
  };

  // Drives the links from the test's own thread for about three seconds at least. The condition is
  // tested before each poll, so one that already holds returns without polling, and once more at
  // the end, so the last round counts too.
  bool PollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      context.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  doubles::UserSecretsDouble users;
  server::link::InboxFeed feed;
  std::unique_ptr<server::link::LinkHost> host;
  platform::net::SocketContext context;
};

TEST_F(ClientServerTest, TwoRoomLinksMeetExchangeGameDataAndPart) {
  Player ann(context, "ann");
  Player bob(context, "bob");
  ann.link.Init("127.0.0.1", host->RoomPort(), "ann");
  // Bob connects only after this, which settles that ann creates the room and bob joins it.
  ASSERT_TRUE(PollUntil([&] { return ann.Has(SocketConnectionEvent::ROOM_CREATED); }));
  bob.link.Init("127.0.0.1", host->RoomPort(), "bob");
  // The join answer and the notice travel on different links and can arrive in either order, so
  // the wait covers both.
  ASSERT_TRUE(PollUntil(
      [&] { return bob.Has(SocketConnectionEvent::ROOM_JOINED) && ann.Has(SocketConnectionEvent::PLAYER_JOINED); }));
  EXPECT_EQ(ann.lastBlockUser, "bob");
  // The health check sent after the sign-in answer is echoed and measured.
  EXPECT_TRUE(PollUntil([&] { return ann.link.LatencyArray().size() == 1 && bob.link.LatencyArray().size() == 1; }));

  auto object = std::make_shared<platform::codec::AmfObject>();
  // The sequence in the middle of the name is taken out on the way: "Ann{EOF}ie" arrives as
  // "Annie", with the rest of the text kept.
  object->Set("name", AmfValue(std::string("Ann{EOF}ie")));
  ann.link.SendData(AmfValue(object));
  ASSERT_TRUE(PollUntil([&] { return bob.received.size() == 1; }));
  EXPECT_EQ(*bob.received[0].Object()->Get("name")->If<std::string>(), "Annie");
  EXPECT_TRUE(ann.received.empty());

  bob.link.Disconnect();
  ASSERT_TRUE(PollUntil([&] {
    return bob.Has(SocketConnectionEvent::DISCONNECTED) && ann.Has(SocketConnectionEvent::PLAYER_DISCONNECTED);
  }));
  EXPECT_EQ(ann.lastBlockUser, "bob");
  // The partner's departure ends only his own link.
  EXPECT_TRUE(ann.link.IsConnected());
}

// The client signs in from its CONNECTED listener, and the test publishes straight into the feed
// that the host was built with.
TEST_F(ClientServerTest, TheNotificationLinkDeliversAMessageOfTheInboxLive) {
  sc::NotificationsClient client(context);
  client.Link().SetSecretSource([](const std::string& id) { return "secret-" + id; });
  std::vector<std::shared_ptr<vodurozarorezi::userprofile::InboxMessage>> messages;
  bool signedIn = false;
  client.AddEventListener(sc::NotificationsClient::CONNECTED, [&](platform::core::Event&) { client.SignIn(); });
  client.AddEventListener(sc::NotificationsClient::SIGNEDIN, [&](platform::core::Event&) { signedIn = true; });
  client.AddEventListener(sc::NotificationsClient::NOTIFY_INBOX_MESSAGE, [&](platform::core::Event& e) {
    messages.push_back(*e.Params<std::shared_ptr<vodurozarorezi::userprofile::InboxMessage>>());
  });
  client.Init("127.0.0.1", host->NotificationPort(), "ann", 10000, false, 20000);
  // A message published before the sign-in would have no connection of ann's to go to.
  ASSERT_TRUE(PollUntil([&] { return signedIn; }));
  // Addressed to bob and published first, so a wrong delivery to ann would come ahead of m10 and
  // show up as messages[0].
  feed.Publish({"m9", "bob", "ann", "Ann", 4, "3"});
  // The name is split into two literals because a hex escape takes every hex digit that follows:
  // written together, the b would become part of the escape.
  feed.Publish({"m10", "ann", "bob",
                "B\xC3\xB6"
                "b",
                1, "room;42"});
  ASSERT_TRUE(PollUntil([&] { return !messages.empty(); }));
  // The wait ends at the first message; one more poll gives a second one a chance to appear before
  // the count.
  context.Poll();
  ASSERT_EQ(messages.size(), 1u) << "bob's message is not ann's";
  EXPECT_EQ(messages[0]->Id, "m10");
  EXPECT_EQ(messages[0]->Type, 1);
  EXPECT_EQ(messages[0]->FromName,
            "B\xC3\xB6"
            "b");
  EXPECT_EQ(messages[0]->FromUserId, "bob");
  EXPECT_EQ(messages[0]->Payload, "room;42");
}

}  // namespace
}  // namespace server_link_test
