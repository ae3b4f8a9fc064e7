// The servers of one machine together: the room and notification servers sign users in with
// the secrets the back office gave them and seat only the users it placed in a room, a message
// the back office keeps reaches its receiver's live link at once (also one kept by the
// operator's command in another process), a new secret closes the links of the old one, and the
// rooms it hands out name this room server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LinkClient.h"
#include "platform/codec/SignedToken.h"
#include "server/host/ServerHost.h"
#include "tests/support/backoffice/WireClient.h"

namespace server::host {
namespace {

using server_link_test::LinkClient;
using server_link_test::Type;
using support::backoffice::WireClient;

// Starts a whole ServerHost for each test, with its own data folder and free ports, and talks to
// it as players do: WireClient for the back office's HTTP calls and LinkClient for the room and
// notification links. A test registers a user over HTTP first, because the secret from that reply
// is what signs in on both links. It then acts on one side, by sending a message, placing a player
// in a room or replacing a secret, and waits for the effect on the other.
class ServerHostTest : public ::testing::Test {
 protected:
  ServerHostTest() {
    folder = std::filesystem::temp_directory_path() / ("hw-host-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that each host starts with
    // an empty store.
    std::filesystem::remove_all(folder);
    options.dataFolder = folder;
    // Port 0 lets the system choose a free one, here and for the two below, so runs side by side
    // don't collide. Tests must therefore ask the started host for its ports.
    options.port = 0;
    options.roomHost = "127.0.0.1";
    options.roomPort = 0;
    options.notificationPort = 0;
    options.threads = 8;
    options.quiet = true;
    // The same key signs the social token in the reclaiming test, which is why the host accepts
    // that token.
    options.socialTokenKey = SOCIAL_KEY;
    host = std::make_unique<ServerHost>(options);
    host->Start();
  }
  ~ServerHostTest() override {
    // The host must stop before its folder is deleted, as its store lives there.
    host.reset();
    std::filesystem::remove_all(folder);
  }

  static inline const std::string SOCIAL_KEY = "social-key-of-the-host-test";

  WireClient Registered(const std::string& id, const std::string& name) {
    WireClient client(host->BackOfficePort(), id);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions can't be used in a function
    // that returns a value.
    EXPECT_TRUE(client.Register(name)) << id;
    return client;
  }
  // The reply's message has the form "room;host:port" and this keeps the part before the
  // semicolon. Without a semicolon find gives npos and the whole text comes back, so a reply with
  // no message yields an empty id. The tests use type 4 to create a room and type 5 with an id to
  // look one up.
  std::string RoomOf(const WireClient& client, int type, const std::string& roomId = {}) {
    const std::string query = "/MatchMaking.aspx?userId=" + client.UserId() + "&messageType=" + std::to_string(type) +
                              (roomId.empty() ? "" : "&roomId=" + roomId);
    const std::string text = client.Get(query).Element("message");
    return text.substr(0, text.find(';'));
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
  // Bob's secret is a real one, so the refusal shows that a secret is checked against the id it
  // comes with and not just for being known.
  guess.SendBlock(Type::SignIn, ann.UserId(), bob.Secret());
  ASSERT_TRUE(guess.WaitFor(1));
  EXPECT_EQ(guess.Types(), std::vector<std::int32_t>{Type::GeneralError}) << "another user's secret";
  LinkClient annLive(host->NotificationPort());
  ASSERT_TRUE(annLive.SignIn(ann.UserId(), ann.Secret()));

  ASSERT_EQ(
      bob.Post("/SendPrivateMessage.aspx", {{"to", ann.UserId()}, {"type", "4"}, {"payload", "12"}}).Element("result"),
      "true");
  ASSERT_TRUE(annLive.WaitFor(1)) << "the message comes over the live link";
  // The newest block; the answer to the sign-in came before it on the same link.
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
  const std::string roomId = room.substr(0, room.find(';'));
  // The port is asked for by room id, because the address handed out has to be that of the server
  // which holds this room.
  EXPECT_EQ(room.substr(room.find(';') + 1), "127.0.0.1:" + std::to_string(host->RoomPortOf(roomId)));
  LinkClient annRoom(host->RoomPortOf(roomId));
  EXPECT_TRUE(annRoom.SignIn(ann.UserId(), ann.Secret()));
}

TEST_F(ServerHostTest, TheRoomServerSeatsOnlyTheUsersTheBackOfficePlacedInTheRoom) {
  WireClient ann = Registered("1000000011", "Ann");
  WireClient bob = Registered("1000000012", "Bob");
  WireClient eve = Registered("1000000013", "Eve");
  const std::string room = RoomOf(ann, 4);
  ASSERT_EQ(room.size(), 16u);
  LinkClient eveRoom(host->RoomPortOf(room));
  // Signing in succeeds for her, so the refusal that follows concerns the room and not her
  // identity.
  ASSERT_TRUE(eveRoom.SignIn(eve.UserId(), eve.Secret()));
  eveRoom.SendBlock(Type::JoinRoom, eve.UserId(), room);
  ASSERT_TRUE(eveRoom.WaitFor(1));
  EXPECT_EQ(eveRoom.Types().back(), Type::GeneralError) << "a signed-in stranger who only knows the id";
  LinkClient annRoom(host->RoomPortOf(room));
  ASSERT_TRUE(annRoom.SignIn(ann.UserId(), ann.Secret()));
  annRoom.SendBlock(Type::JoinRoom, ann.UserId(), room);
  ASSERT_TRUE(annRoom.WaitFor(1));
  // The creator's join is answered with CreateRoom, whereas a later player's is answered with
  // JoinRoom.
  EXPECT_EQ(annRoom.Types().back(), Type::CreateRoom) << "its creator";
  // The lookup is what places bob in the room, so it has to come before his JoinRoom. It is the
  // step eve did not take.
  EXPECT_EQ(RoomOf(bob, 5, room), room);
  LinkClient bobRoom(host->RoomPortOf(room));
  ASSERT_TRUE(bobRoom.SignIn(bob.UserId(), bob.Secret()));
  bobRoom.SendBlock(Type::JoinRoom, bob.UserId(), room);
  ASSERT_TRUE(bobRoom.WaitFor(1));
  EXPECT_EQ(bobRoom.Types().back(), Type::JoinRoom) << "a player who looked the room up";
}

TEST_F(ServerHostTest, AReclaimedSocialIdClosesTheOldHoldersLinksAndItsMessagesReachOnlyTheOwner) {
  const std::string id = "1000000021";
  WireClient squatter = Registered(id, "Squatter");  // a guest that took the id first
  LinkClient squatterLive(host->NotificationPort());
  ASSERT_TRUE(squatterLive.SignIn(id, squatter.Secret()));
  // A sign-in is enough here, with no room joined, since the test is about the link itself being
  // closed.
  LinkClient squatterRoom(host->RoomPort());
  ASSERT_TRUE(squatterRoom.SignIn(id, squatter.Secret()));

  WireClient owner(host->BackOfficePort(), id);
  // The token's expiry, in milliseconds since the epoch and one minute ahead, so that it is still
  // valid when the host checks it.
  const double inAMinute = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count()) +
                           60000;
  ASSERT_TRUE(owner.RegisterSocial(platform::codec::SignedToken::Sign(id, inAMinute, SOCIAL_KEY), "Owner"));
  // If both secrets were equal, the closed links and the refused sign-in below would prove
  // nothing.
  ASSERT_NE(owner.Secret(), squatter.Secret());
  EXPECT_TRUE(squatterLive.WaitClosed()) << "the old secret's notification link";
  EXPECT_TRUE(squatterRoom.WaitClosed()) << "the old secret's room link";

  // Opened after the old links closed and with the new secret, so what arrives here can't have
  // gone to the earlier holder's link.
  LinkClient ownerLive(host->NotificationPort());
  ASSERT_TRUE(ownerLive.SignIn(id, owner.Secret()));
  WireClient bob = Registered("1000000022", "Bob");
  ASSERT_EQ(bob.Post("/SendPrivateMessage.aspx", {{"to", id}, {"type", "1"}, {"payload", "room"}}).Element("result"),
            "true");
  ASSERT_TRUE(ownerLive.WaitFor(1)) << "the invitation reaches the owner";
  EXPECT_EQ(ownerLive.Blocks().back().Type, Type::NotifyInboxMessage);
  LinkClient stale(host->NotificationPort());
  stale.SendBlock(Type::SignIn, id, squatter.Secret());
  ASSERT_TRUE(stale.WaitFor(1));
  EXPECT_EQ(stale.Types(), std::vector<std::int32_t>{Type::GeneralError}) << "the old secret signs in no more";
}

TEST_F(ServerHostTest, AGiftKeptByTheOperatorsCommandArrivesLiveAndEveryMessageOnce) {
  WireClient ann = Registered("1000000031", "Ann");
  WireClient bob = Registered("1000000032", "Bob");
  LinkClient annLive(host->NotificationPort());
  ASSERT_TRUE(annLive.SignIn(ann.UserId(), ann.Secret()));
  ASSERT_EQ(
      bob.Post("/SendPrivateMessage.aspx", {{"to", ann.UserId()}, {"type", "4"}, {"payload", "3"}}).Element("result"),
      "true");
  // Waits for bob's message first, so that the next wait can only be met by the gift.
  ASSERT_TRUE(annLive.WaitFor(1));

  // The gift command opens the store in a process of its own, as this second service does.
  const auto command = ServerHost::OpenService(options, host->RoomPort());
  std::string why;
  ASSERT_TRUE(command->SendGift(ann.UserId(), 50, 2, &why)) << why;
  // Given up to 5000 ms, because the gift is noticed only when the host next looks at the store.
  ASSERT_TRUE(annLive.WaitFor(1, 5000)) << "the gift comes over the live link";
  const auto gift = annLive.Blocks().back().ReadInboxFields();
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->kind, 6);
  // The two numbers passed to SendGift, 50 and 2, joined by a comma.
  EXPECT_EQ(gift->payload, "50,2");
  // Three more looks at the store go by, time enough for a message delivered twice to show up in
  // the count below.
  annLive.Idle(3 * ServerHost::OUTSIDE_LOOK_MS);
  EXPECT_EQ(annLive.frames.size(), 3u) << "the sign-in answer, the message and the gift, each once";
}

}  // namespace
}  // namespace server::host
