/*
 * Drives the room server over plain TCP through sign-in, joining, relaying and leaving, and checks
 * each side's frames. Most tests get their players from Joined, which seats the user, signs in and
 * sends the join, using up two answers. After that, WaitFor(1) on the first player waits for the
 * notice that the second has joined, and this notice must be taken before later frames are
 * counted. The link trouble and sweep times are shortened so that timed behaviour shows within a
 * test.
 */
#include <gtest/gtest.h>

#include "LinkClient.h"
#include "doubles/UserSecretsDouble.h"
#include "server/link/LinkHost.h"
#include "server/link/RoomServer.h"
#include "server/link/UserSecretFile.h"

namespace server_link_test {
namespace {

class RoomServerTest : public ::testing::Test {
 protected:
  RoomServerTest() {
    for (const char* user : {"ann", "bob", "cid"}) users.Add(user, std::string("secret-") + user);
    server::link::LinkHost::Options options;
    options.notificationPort = 0;
    // Silence counts as trouble after 300 ms, and the 20 ms sweep period keeps the report close to
    // that limit.
    options.settings.linkTrouble = std::chrono::milliseconds(300);
    options.settings.sweepPeriod = std::chrono::milliseconds(20);
    host = std::make_unique<server::link::LinkHost>(users, feed, options);
  }

  // A signed-in client that the back office placed in the room, joined it and read its answer.
  std::unique_ptr<LinkClient> Joined(const std::string& user, const std::string& room = "r1") {
    // Seating comes first, since the server refuses a join by a user not placed in the room. The
    // wait accepts any one frame as the answer, so a refused join also returns a client, and the
    // caller must look at the type.
    users.Seat(room, user);
    auto client = std::make_unique<LinkClient>(host->RoomPort());
    EXPECT_TRUE(client->SignIn(user, "secret-" + user)) << user;
    client->SendBlock(Type::JoinRoom, user, room);
    EXPECT_TRUE(client->WaitFor(1)) << user;
    return client;
  }
  // The count is read through RunOnServers, and n is returned right after it, so this relies on
  // the function having run by then.
  std::size_t Rooms() {
    std::size_t n = 0;
    host->RunOnServers([&](server::link::RoomServer& r, server::link::NotificationServer&) { n = r.RoomCount(); });
    return n;
  }

  doubles::UserSecretsDouble users;
  server::link::InboxFeed feed;
  std::unique_ptr<server::link::LinkHost> host;
};

// The joins are sequential, so the roles are fixed: the first player is answered with CreateRoom,
// the second with JoinRoom.
TEST_F(RoomServerTest, TheFirstCreatesTheSecondJoinsAndTheFirstHearsOfIt) {
  auto ann = Joined("ann");
  EXPECT_EQ(ann->Types(), (std::vector<std::int32_t>{Type::SignIn, Type::CreateRoom}));
  EXPECT_EQ(ann->Blocks()[0].UserId, "ann");
  EXPECT_EQ(ann->Blocks()[0].Data, "") << "the secret is never sent back";
  auto bob = Joined("bob");
  EXPECT_EQ(bob->Types(), (std::vector<std::int32_t>{Type::SignIn, Type::JoinRoom}));
  ASSERT_TRUE(ann->WaitFor(1));
  EXPECT_EQ(ann->Blocks().back().Type, Type::NotifyPlayerJoined);
  EXPECT_EQ(ann->Blocks().back().UserId, "bob");
  EXPECT_EQ(Rooms(), 1u);
}

TEST_F(RoomServerTest, GameDataReachesTheOtherUnchangedInOrderAndNeverComesBack) {
  auto ann = Joined("ann");
  auto bob = Joined("bob");
  ASSERT_TRUE(ann->WaitFor(1));
  std::vector<Bytes> sent;
  for (int i = 0; i < 40; ++i) {
    Bytes payload = {0x09, static_cast<std::uint8_t>(i)};
    // Sizes jump between 1 and 3000 bytes: i = 0 gives 1, i = 7 gives 2780, and i = 8 gives 177,
    // since 3176 wraps to 176. The resize cuts the two starting bytes to one for i = 0 and
    // otherwise fills up with i, so frames differ and a swap would show.
    payload.resize(1 + (i * 397) % 3000, static_cast<std::uint8_t>(i));  // some long, some not AMF at all
    sent.push_back(payload);
    ann->SendFrame(payload);
  }
  ASSERT_TRUE(bob->WaitFor(sent.size()));
  // Bob's own sign-in and join answers come first in frames, so only the last 40 are compared.
  const std::vector<Bytes> got(bob->frames.end() - static_cast<std::ptrdiff_t>(sent.size()), bob->frames.end());
  EXPECT_EQ(got, sent);
  ann->Idle(100);
  EXPECT_EQ(ann->frames.size(), 3u) << "sign-in, created, joined: nothing of its own came back";
  // The other direction is tried too: the joiner's data reaches the creator.
  bob->SendFrame({0x0A, 0x42});
  ASSERT_TRUE(ann->WaitFor(1));
  EXPECT_EQ(ann->frames.back(), (Bytes{0x0A, 0x42}));
}

TEST_F(RoomServerTest, DepartureIsNamedToThePlayerWhoStays) {
  struct Case {
    const char* name;
    bool byBlock;
  };
  // Each case has its own room, so players left from the first can't affect the second.
  for (const Case& c : {Case{"type 2 block", true}, Case{"dropped connection", false}}) {
    const std::string room = std::string("room-") + c.name;
    auto ann = Joined("ann", room);
    auto bob = Joined("bob", room);
    ASSERT_TRUE(ann->WaitFor(1));
    if (c.byBlock) {
      // Another user's id in a later block changes nothing: the sign-in's identity holds.
      bob->SendBlock(Type::Disconnect, "ann");
      EXPECT_TRUE(bob->WaitClosed()) << c.name << ": the server closes the leaver's connection";
    } else {
      bob->Close();
    }
    ASSERT_TRUE(ann->WaitFor(1)) << c.name;
    EXPECT_EQ(ann->Blocks().back().Type, Type::NotifyDisconnect) << c.name;
    EXPECT_EQ(ann->Blocks().back().UserId, "bob") << c.name;
    EXPECT_FALSE(ann->closed);
    // With both players gone the room is empty, which the room count after the loop depends on.
    ann->Close();
  }
  ASSERT_TRUE(host);
  // The server learns of a closed socket in its own time, so the count is asked again for about a
  // second before it is judged.
  for (int i = 0; i < 100 && Rooms() != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Rooms(), 0u) << "empty rooms are gone";
}

TEST_F(RoomServerTest, ASilentPlayerIsReportedAsLinkTrouble) {
  auto ann = Joined("ann");
  auto bob = Joined("bob");
  ASSERT_TRUE(ann->WaitFor(1));
  // Bob keeps talking, Ann falls silent.
  for (int i = 0; i < 12; ++i) {
    // Twelve rounds of 50 ms make about 600 ms, twice the trouble limit for ann, while bob is
    // never silent for longer than one round.
    bob->SendBlock(Type::KeepAlive);
    bob->Idle(50);
  }
  std::vector<std::int32_t> types = bob->Types();
  // The silence lasts through many sweeps after the limit, yet only the first one past it may
  // report.
  ASSERT_EQ(std::count(types.begin(), types.end(), Type::NotifyPlayerLinkIssue), 1) << "reported once";
  EXPECT_EQ(bob->Blocks().back().UserId, "ann");
  const auto annTypes = ann->Types();
  EXPECT_EQ(std::count(annTypes.begin(), annTypes.end(), Type::NotifyPlayerLinkIssue), 0);
  // Ann speaking again produces no block for bob; the recovery is silent.
  ann->SendBlock(Type::KeepAlive);
  bob->Idle(100);
  EXPECT_EQ(bob->Types().size(), types.size()) << "heard again: nothing more";
}

TEST_F(RoomServerTest, AThirdJoinerIsRefused) {
  auto ann = Joined("ann");
  auto bob = Joined("bob");
  ASSERT_TRUE(ann->WaitFor(1));
  // Cid is seated by the back office like the others, so the refusal comes from the room already
  // holding two players.
  auto cid = Joined("cid");
  EXPECT_EQ(cid->Types().back(), Type::GeneralError);
  // A refused client is still connected, but what it sends must not enter the room.
  cid->SendFrame({0x0A, 0x01});
  ann->Idle(100);
  bob->Idle(0);
  // The sign-in answer, the created room and bob's arrival; cid adds nothing.
  EXPECT_EQ(ann->frames.size(), 3u);
  EXPECT_EQ(bob->frames.size(), 2u);
}

TEST_F(RoomServerTest, ASignedInUserTheBackOfficeDidNotPlaceInTheRoomIsNotSeated) {
  auto ann = Joined("ann");
  // Built by hand because Joined would seat the user. Cid's secret is good, so the sign-in passes
  // and only the join fails.
  auto stranger = std::make_unique<LinkClient>(host->RoomPort());
  ASSERT_TRUE(stranger->SignIn("cid", "secret-cid"));
  stranger->SendBlock(Type::JoinRoom, "cid", "r1");
  ASSERT_TRUE(stranger->WaitFor(1));
  EXPECT_EQ(stranger->Types().back(), Type::GeneralError);
  ann->SendFrame({0x0A, 0x07});
  stranger->Idle(100);
  EXPECT_EQ(stranger->frames.size(), 2u) << "the first player's game data does not reach the stranger";
  ann->Idle(0);
  EXPECT_EQ(ann->Types(), (std::vector<std::int32_t>{Type::SignIn, Type::CreateRoom})) << "no one joined";
  // The seat stays free for the member the back office placed there.
  auto bob = Joined("bob");
  // JoinRoom instead of an error shows that the refused attempt used up no seat.
  EXPECT_EQ(bob->Types().back(), Type::JoinRoom);
}

TEST_F(RoomServerTest, ANewSecretClosesTheLinksSignedInWithTheOldOneAndThePartnerHearsOfIt) {
  auto ann = Joined("ann");
  auto bob = Joined("bob");
  ASSERT_TRUE(ann->WaitFor(1));
  // The store gets the new secret before the change is published, so a sign-in after the notice is
  // checked against the new one.
  users.Add("bob", "secret-bob-2");
  // The change carries the new secret's hash. Bob's link signed in with "secret-bob", which
  // doesn't match it, so it is closed.
  feed.Publish(server::link::SecretChange{"bob", server::link::UserSecretFile::Hash("secret-bob-2")});
  EXPECT_TRUE(bob->WaitClosed());
  ASSERT_TRUE(ann->WaitFor(1));
  EXPECT_EQ(ann->Blocks().back().Type, Type::NotifyDisconnect);
  EXPECT_EQ(ann->Blocks().back().UserId, "bob");
  // A link signed in with the new secret stays, whatever is told again.
  LinkClient bobAgain(host->RoomPort());
  ASSERT_TRUE(bobAgain.SignIn("bob", "secret-bob-2"));
  // The same change again: this link signed in with the secret whose hash it carries, so it stays.
  feed.Publish(server::link::SecretChange{"bob", server::link::UserSecretFile::Hash("secret-bob-2")});
  bobAgain.SendBlock(Type::HealthCheck);
  EXPECT_TRUE(bobAgain.WaitFor(1)) << "still open";
  EXPECT_FALSE(bobAgain.closed);
}

TEST_F(RoomServerTest, AWrongSecretIsRefusedAndNothingWorksBeforeSignIn) {
  struct Case {
    const char* name;
    std::string user;
    std::string secret;
  };
  // The first case uses a secret that is valid for another user, so a secret must match its own
  // user, not just exist.
  const Case cases[] = {{"wrong secret", "ann", "secret-bob"},
                        {"no secret", "ann", ""},
                        {"unknown user", "zed", "secret-zed"},
                        {"no user", "", "secret-ann"}};
  for (const Case& c : cases) {
    LinkClient client(host->RoomPort());
    client.SendBlock(Type::SignIn, c.user, c.secret);
    ASSERT_TRUE(client.WaitFor(1)) << c.name;
    EXPECT_EQ(client.Types(), std::vector<std::int32_t>{Type::GeneralError}) << c.name;
    EXPECT_TRUE(client.WaitClosed()) << c.name;
  }
  // Before sign-in, blocks get no answer at all, not even an error, and no room comes into being.
  LinkClient silent(host->RoomPort());
  silent.SendBlock(Type::JoinRoom, "ann", "r1");
  silent.SendBlock(Type::HealthCheck, "", "", "1");
  silent.Idle(150);
  EXPECT_TRUE(silent.frames.empty());
  EXPECT_EQ(Rooms(), 0u);
}

// A second sign-in on a signed-in link, even with another user's good secret, keeps the first
// identity: the answer names it, and a change of the second user's secret leaves the link open.
TEST_F(RoomServerTest, ARepeatedSignInWithAnotherIdKeepsTheFirstIdentity) {
  LinkClient ann(host->RoomPort());
  ASSERT_TRUE(ann.SignIn("ann", "secret-ann"));
  // SignIn looks only at the type of the answer, so it succeeds here although the answer names
  // ann; the user is checked on its own.
  ASSERT_TRUE(ann.SignIn("bob", "secret-bob"));
  EXPECT_EQ(ann.Blocks().back().UserId, "ann");
  users.Add("bob", "secret-bob-2");
  feed.Publish(server::link::SecretChange{"bob", server::link::UserSecretFile::Hash("secret-bob-2")});
  // The echo shows that the link is still served after the change of bob's secret.
  ann.SendBlock(Type::HealthCheck, "", "", "5");
  ASSERT_TRUE(ann.WaitFor(1)) << "still open";
  EXPECT_EQ(ann.Blocks().back().Type, Type::HealthCheck);
  EXPECT_FALSE(ann.closed);
}

// Both servers close a connection that has not signed in within the limit, and keep one that has.
TEST_F(RoomServerTest, EachServerClosesAConnectionNotSignedInWithinTheLimit) {
  server::link::LinkHost::Options options;
  options.notificationPort = 0;
  options.settings.sweepPeriod = std::chrono::milliseconds(20);
  options.settings.signInTimeout = std::chrono::milliseconds(300);
  // The new host is built before the old one is destroyed, so for a moment both exist on the same
  // users and feed.
  host = std::make_unique<server::link::LinkHost>(users, feed, options);
  for (const auto port : {host->RoomPort(), host->NotificationPort()}) {
    SCOPED_TRACE(port);
    LinkClient silent(port);
    LinkClient signedIn(port);
    ASSERT_TRUE(signedIn.SignIn("ann", "secret-ann"));
    EXPECT_TRUE(silent.WaitClosed()) << "closed past the limit";
    // Together with the time already spent, 400 ms takes this link well past the 300 ms limit.
    signedIn.Idle(400);
    EXPECT_FALSE(signedIn.closed) << "a signed-in link stays past it";
  }
}

TEST_F(RoomServerTest, HealthChecksAreEchoedWithTheirNumberAndKeepAlivesAreNot) {
  auto ann = Joined("ann");
  // Sent ahead of the health check, so an answer to it would arrive first and fail the type check
  // below.
  ann->SendBlock(Type::KeepAlive);
  ann->SendBlock(Type::HealthCheck, "", "", "17");
  ASSERT_TRUE(ann->WaitFor(1));
  EXPECT_EQ(ann->Blocks().back().Type, Type::HealthCheck);
  EXPECT_EQ(ann->Blocks().back().BlockId, "17");
  ann->Idle(50);
  EXPECT_EQ(ann->frames.size(), 3u);
}

TEST_F(RoomServerTest, AStreamWithoutTagPastTheBoundIsClosed) {
  auto ann = Joined("ann");
  // 1 MiB and 16 bytes without an end tag, so no frame can ever be cut from them. Send ignores
  // write errors, as the server may close while bytes are still being written.
  ann->Send(Bytes((std::size_t{1} << 20) + 16, 0x41));
  EXPECT_TRUE(ann->WaitClosed());
}

}  // namespace
}  // namespace server_link_test
