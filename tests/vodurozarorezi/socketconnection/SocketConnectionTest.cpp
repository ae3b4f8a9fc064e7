/*
 * Runs a SocketConnection against a loopback peer and checks both ends: the events the link raises
 * and the blocks and frames the peer receives. Open connects and waits for both sides, Send writes
 * raw bytes from the peer, and a listener on the link collects event names and game data values.
 * Timers are driven by Advance and latency by a manual clock, while the socket traffic itself is
 * real, so a test has to pump until the effect it expects has arrived. Several tests reopen the
 * same link, which keeps some of its state from one connection to the next.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "platform/codec/Amf3.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionErrorEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlockType.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

namespace socketconnection_test {
namespace {

using sc::SocketConnectionEvent;
using Type = sc::SocketConnectionMessageBlockType;
using platform::codec::AmfValue;

class SocketConnectionTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    link = std::make_unique<sc::SocketConnection>(context);
    link->SetPooler(&pooler);
    for (const auto& type :
         {SocketConnectionEvent::CONNECTED, SocketConnectionEvent::DISCONNECTED, SocketConnectionEvent::SIGNEDIN,
          SocketConnectionEvent::ROOM_CREATED, SocketConnectionEvent::ROOM_JOINED, SocketConnectionEvent::PLAYER_JOINED,
          SocketConnectionEvent::PLAYER_DISCONNECTED, SocketConnectionEvent::LINK_ISSUE,
          SocketConnectionEvent::NOTIFY_INBOX_MESSAGE, SocketConnectionEvent::LATENCY_LIMIT_REACHED,
          SocketConnectionEvent::RECEIVED_GAME_DATA, sc::SocketConnectionErrorEvent::SOCKET_ERROR}) {
      // One listener serves all the types, so the events list shows the order across types and not
      // just how often each was raised.
      link->AddEventListener(type, [this](platform::core::Event& e) {
        events.push_back(e.type);
        if (const auto* v = e.Params<AmfValue>()) values.push_back(*v);
        // Game data that did not decode arrives without params. An empty value is stored for it,
        // so that values keeps one entry per game data event.
        if (e.type == SocketConnectionEvent::RECEIVED_GAME_DATA && !e.params.has_value()) values.emplace_back();
      });
    }
  }
  void TearDown() override {
    // The link holds a plain pointer to the pooler and has to go before the pooler stops.
    link.reset();
    pooler.Stop();
    LinkFixture::TearDown();
  }

  void Open(std::int32_t keepAlive = 0, bool usePooler = true, std::int32_t healthCheck = 3000) {
    // A reopened link already has old sessions at the peer, so the wait is for one more than
    // before and not just for any.
    const std::size_t before = peer.sessions.size();
    link->Init("127.0.0.1", peer.Port(), "me", keepAlive, usePooler, healthCheck);
    ASSERT_TRUE(PumpUntil([&] { return link->IsConnected() && peer.sessions.size() > before; }));
    // CONNECTED is dropped here, so tests see only what follows the opening. The values list is
    // not cleared.
    events.clear();
  }
  // The latest connection's session unless another is named.
  LoopbackPeer::Session& Session(std::size_t i = SIZE_MAX) {
    return i == SIZE_MAX ? *peer.sessions.back() : *peer.sessions.at(i);
  }
  void Send(const Bytes& bytes) { peer.Send(peer.sessions.size() - 1, bytes); }
  // Counts blocks of the latest session only, so the numbers start again from zero after each
  // Open.
  std::size_t Count(std::int32_t type) {
    const auto types = Session().BlockTypes();
    return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
  }

  sc::SocketConnectionPooler pooler;
  std::unique_ptr<sc::SocketConnection> link;
  std::vector<std::string> events;
  std::vector<AmfValue> values;
};

TEST_F(SocketConnectionTest, ReceivedBlocksRaiseTheirEvents) {
  Open();
  const std::pair<std::int32_t, std::string> table[] = {
      {Type::CreateRoom, SocketConnectionEvent::ROOM_CREATED},
      {Type::JoinRoom, SocketConnectionEvent::ROOM_JOINED},
      {Type::NotifyPlayerJoined, SocketConnectionEvent::PLAYER_JOINED},
      {Type::NotifyDisconnect, SocketConnectionEvent::PLAYER_DISCONNECTED},
      {Type::NotifyPlayerLinkIssue, SocketConnectionEvent::LINK_ISSUE},
      {Type::NotifyInboxMessage, SocketConnectionEvent::NOTIFY_INBOX_MESSAGE},
  };
  // All frames go out in one write, so the link has to cut them apart itself and raise the events
  // in the order of the frames.
  Bytes all;
  std::vector<std::string> expected;
  for (const auto& [type, event] : table) {
    const auto frame = BlockFrame(type, "other");
    all.insert(all.end(), frame.begin(), frame.end());
    expected.push_back(event);
  }
  // Ignored types, then one that is no JSON.
  for (std::int32_t ignored : {Type::Undefined, Type::Disconnect, Type::KillRoom, Type::SendGameData, Type::KeepAlive,
                               Type::GeneralError, 42}) {
    const auto frame = BlockFrame(ignored);
    all.insert(all.end(), frame.begin(), frame.end());
  }
  const auto broken = Framed(ToBytes("{\"Type\":"));
  all.insert(all.end(), broken.begin(), broken.end());
  Send(all);
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= expected.size(); }));
  // The expected number has been reached; going on a little gives an event wrongly raised for an
  // ignored or broken frame the chance to show up.
  Settle();
  EXPECT_EQ(events, expected);
}

TEST_F(SocketConnectionTest, ABlockAndGameDataInOneReadAreBothCut) {
  Open();
  auto object = std::make_shared<platform::codec::AmfObject>();
  object->Set("name", AmfValue(std::string("\xC3\xA9\xE4\xB8\xAD")));
  // The name mixes characters of two, three and four UTF-8 bytes, so a cut that counted characters
  // instead of bytes would land in the wrong place.
  Bytes arrival = BlockFrame(Type::NotifyPlayerJoined, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  const auto data = Framed(platform::codec::EncodeAmf3(AmfValue(object)));
  // 0x0A opens an AMF3 object, and the two bytes after it announce a continuation that never
  // comes, so decoding must fail. The good frame behind it shows that one bad payload does not
  // stop the stream.
  const auto garbage = Framed({0x0A, 0xFF, 0xFF});
  for (const auto* part : {&data, &garbage, &data}) arrival.insert(arrival.end(), part->begin(), part->end());
  Send(arrival);
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 4; }));
  EXPECT_EQ(events, (std::vector<std::string>{
                        SocketConnectionEvent::PLAYER_JOINED, SocketConnectionEvent::RECEIVED_GAME_DATA,
                        SocketConnectionEvent::RECEIVED_GAME_DATA, SocketConnectionEvent::RECEIVED_GAME_DATA}));
  // The first of the four events came from a block, so there are three values for four events.
  ASSERT_EQ(values.size(), 3u);
  ASSERT_TRUE(values[0].Object());
  EXPECT_EQ(*values[0].Object()->Get("name")->If<std::string>(), "\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(values[1].GetKind(), AmfValue::Kind::Undefined) << "a payload that does not decode gives nothing";
  EXPECT_TRUE(values[2].Object());
}

TEST_F(SocketConnectionTest, GameDataReadsOnlyTheAliasesItIsGiven) {
  Open();
  auto typed = std::make_shared<platform::codec::AmfObject>();
  // The link was given no class named SomeRecord, so the typed object is refused as a whole and
  // does not arrive as a plain one.
  typed->className = "SomeRecord";
  Send(Framed(platform::codec::EncodeAmf3(AmfValue(typed))));
  ASSERT_TRUE(PumpUntil([&] { return !values.empty(); }));
  EXPECT_EQ(values[0].GetKind(), AmfValue::Kind::Undefined);
}

TEST_F(SocketConnectionTest, SignInCarriesTheSecretAndItsAnswerSendsAHealthCheck) {
  // The source is asked with the user id given to Init, so "me" yields "secret-of-me" as the Data
  // of the sign-in block.
  link->SetSecretSource([](const std::string& user) { return "secret-of-" + user; });
  Open();
  link->SignIn();
  ASSERT_TRUE(PumpUntil([&] { return !Session().frames.empty(); }));
  const auto signIn = Session().Blocks().at(0);
  EXPECT_EQ(signIn.Type, Type::SignIn);
  EXPECT_EQ(signIn.UserId, "me");
  EXPECT_EQ(signIn.Data, "secret-of-me");
  Send(BlockFrame(Type::SignIn, "me"));
  ASSERT_TRUE(PumpUntil([&] { return Count(Type::HealthCheck) == 1; }));
  EXPECT_EQ(events, std::vector<std::string>{SocketConnectionEvent::SIGNEDIN});
  // The BlockId of a health check is its number, and the first probe of this link carries "1". The
  // answer has to repeat it.
  EXPECT_EQ(Session().Blocks().back().BlockId, "1");
  link->JoinRoom("r9");
  ASSERT_TRUE(PumpUntil([&] { return Count(Type::JoinRoom) == 1; }));
  EXPECT_EQ(Session().Blocks().back().Data, "r9");
  EXPECT_EQ(Session().Blocks().back().UserId, "me");
}

TEST_F(SocketConnectionTest, KeepAliveEverySecondAndHealthChecksOnTicksFourSevenTen) {
  Open();
  // The keep-alive timer drives the health checks too: with periods of 1000 and 3000 ms a probe
  // goes out on every third tick after the first one, which waits until tick 4.
  std::vector<int> healthChecksAt;
  for (int tick = 1; tick <= 10; ++tick) {
    const std::size_t before = Count(Type::HealthCheck);
    Advance(tick == 1 ? 1050 : 1000);  // the regulator ticks once past the period
    // What the tick sends after its keep-alive has arrived too.
    ASSERT_TRUE(Drain(*link)) << tick;
    // Exactly one keep-alive per tick, so this also proves that no tick was lost or doubled while
    // the clock was advanced.
    ASSERT_EQ(Count(Type::KeepAlive), static_cast<std::size_t>(tick));
    if (Count(Type::HealthCheck) > before) healthChecksAt.push_back(tick);
  }
  EXPECT_EQ(healthChecksAt, (std::vector<int>{4, 7, 10}));
  // A later connection of the same link continues the count.
  EXPECT_EQ(link->HealthCheckSkipCount(), 1);
}

TEST_F(SocketConnectionTest, LatencyWindowOfFourAtOrAbove800) {
  struct Case {
    const char* name;
    std::vector<double> answers;
    bool resetAfterThird;
    std::vector<int> raisedOn;
  };
  // The event needs four answers in a row of at least 800 ms. In the first case the window after
  // the fifth answer is 700, 950, 1000, 1200 and still holds a fast one; after the sixth it is
  // 950, 1000, 1200, 820 and raises. With the reset after the third answer, answers 4 to 7 are the
  // first full window.
  const Case cases[] = {
      {"the sixth answer fills the window with slow ones", {900, 700, 950, 1000, 1200, 820}, false, {6}},
      {"exactly 800 counts as slow, and every further slow answer raises", {800, 800, 800, 800, 801}, false, {4, 5}},
      {"a reset empties the window", {900, 900, 900, 900, 900, 900, 900}, true, {7}},
  };
  const auto signedIn = [this] {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), SocketConnectionEvent::SIGNEDIN));
  };
  for (const Case& c : cases) {
    // The first case ends with four slow answers, yet the second raises no earlier than its
    // fourth, so the window does not outlive a connection.
    Open();
    std::vector<int> raised;
    Send(BlockFrame(Type::SignIn, "me"));  // each sign-in answer sends one health check
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      ASSERT_TRUE(PumpUntil([&] { return Count(Type::HealthCheck) == i + 1; }));
      // The probe has reached the peer and its answer is not sent yet, so the whole step counts as
      // the latency of this one probe.
      manual->Advance(c.answers[i]);
      const std::size_t before = events.size();
      const std::size_t answered = signedIn();
      // The answer, then a sign-in answer behind it: once that is handled, so is the answer
      // (blocks are handled in order), and it sends the next probe.
      Send(BlockFrame(Type::HealthCheck, "", "", Session().Blocks().back().BlockId));
      Send(BlockFrame(Type::SignIn, "me"));
      ASSERT_TRUE(PumpUntil([&] { return signedIn() > answered; })) << c.name;
      EXPECT_EQ(link->Latency(), c.answers[i]) << c.name;
      // The position was kept as an index, since an iterator could be invalid once the listener
      // has added to the vector.
      if (std::count(events.begin() + before, events.end(), SocketConnectionEvent::LATENCY_LIMIT_REACHED))
        raised.push_back(static_cast<int>(i + 1));
      if (c.resetAfterThird && i == 2) link->ResetLatencyCheck();
    }
    EXPECT_EQ(raised, c.raisedOn) << c.name;
    link->ForceClose();
  }
}

TEST_F(SocketConnectionTest, LatencyIsMeasuredAgainstTheProbeThatIsAnswered) {
  Open();
  Send(BlockFrame(Type::SignIn, "me"));
  ASSERT_TRUE(PumpUntil([&] { return Count(Type::HealthCheck) == 1; }));
  // Probe 1 leaves at 0 and probe 2 at 1000. An answer to probe 1 at 1500 therefore measures 1500,
  // where a link that remembered just the last sending time would report 500.
  manual->Advance(1000);
  Send(BlockFrame(Type::SignIn, "me"));
  ASSERT_TRUE(PumpUntil([&] { return Count(Type::HealthCheck) == 2; }));
  manual->Advance(500);
  // The answer to the first probe arrives after the second was sent.
  Send(BlockFrame(Type::HealthCheck, "", "", "1"));
  ASSERT_TRUE(PumpUntil([&] { return link->LatencyArray().size() == 1; }));
  EXPECT_EQ(link->Latency(), 1500);
  // Unknown and repeated numbers measure nothing.
  Send(BlockFrame(Type::HealthCheck, "", "", "1"));
  Send(BlockFrame(Type::HealthCheck, "", "", "77"));
  Send(BlockFrame(Type::HealthCheck, "", "", "x"));
  Send(BlockFrame(Type::HealthCheck, "", "", "2"));
  // Blocks are handled in order, so once the answer to probe 2 has been counted, the three useless
  // ones before it have been handled as well.
  ASSERT_TRUE(PumpUntil([&] { return link->LatencyArray().size() == 2; }));
  Settle();
  // Probe 2 was sent at 1000 and answered at 1500, which gives the 500.
  EXPECT_EQ(link->LatencyArray(), (std::vector<double>{1500, 500}));
}

TEST_F(SocketConnectionTest, DisconnectWaitsForTheServerThenClosesAfterTwoSeconds) {
  struct Case {
    const char* name;
    bool serverCloses;
  };
  // Both cases use the same link, so the second also shows that it can be opened again after a
  // disconnect.
  for (const Case& c : {Case{"server closes", true}, Case{"server stays silent", false}}) {
    Open();
    link->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return Count(Type::Disconnect) == 1; })) << c.name;
    EXPECT_EQ(Session().Blocks().back().UserId, "me");
    // 1900 ms stays just under the two seconds the link waits for the server; the 150 ms further
    // down take it to 2050 and past them.
    Advance(1900);
    ASSERT_TRUE(Drain(*link)) << c.name;
    EXPECT_EQ(Count(Type::KeepAlive), 0u) << c.name << ": the keep-alive stopped";
    EXPECT_TRUE(events.empty()) << c.name;
    if (c.serverCloses) {
      peer.Close(peer.sessions.size() - 1);
      ASSERT_TRUE(PumpUntil([&] { return !events.empty(); })) << c.name;
    } else {
      Advance(150);
    }
    EXPECT_EQ(events, std::vector<std::string>{SocketConnectionEvent::DISCONNECTED}) << c.name;
    EXPECT_FALSE(link->IsConnected());
    // In the first case the peer closed before the waiting time was over. The time-out must not
    // raise a second DISCONNECTED when its moment comes.
    Advance(3000);
    EXPECT_EQ(events.size(), 1u) << c.name << ": the time-out of a closed link does nothing";
  }
}

TEST_F(SocketConnectionTest, ForceCloseRaisesDisconnectedBeforeItReturnsAndDropsTheBatch) {
  Open();
  pooler.Add(AmfValue(std::string("pending")));
  EXPECT_EQ(pooler.PendingCount(), 1u);
  std::string params;
  link->AddEventListener(SocketConnectionEvent::DISCONNECTED, [&](platform::core::Event& e) {
    // The event carries a message block whose UserId is the link's own user.
    params = e.Params<sc::SocketConnectionMessageBlock>()->UserId;
  });
  link->ForceClose();
  // Nothing is pumped between the call and this check, so the event must have been raised inside
  // ForceClose.
  EXPECT_EQ(events, std::vector<std::string>{SocketConnectionEvent::DISCONNECTED});
  EXPECT_EQ(params, "me");
  EXPECT_EQ(pooler.PendingCount(), 0u);
  link->ForceClose();
  EXPECT_EQ(events.size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return Session().closedByClient; }));
  // Unlike Disconnect, a forced close does not announce itself to the server with a block.
  EXPECT_EQ(Count(Type::Disconnect), 0u);
}

TEST_F(SocketConnectionTest, InitOnAnOpenLinkClosesItAndDropsItsEvents) {
  Open();
  const auto firstGeneration = link->Generation();
  // The block is sent and Init follows without any pumping, so it may still be on its way when its
  // connection is replaced.
  Send(BlockFrame(Type::NotifyPlayerJoined));
  // Init is called directly because Open would clear the events, and this test needs to see all of
  // them.
  link->Init("127.0.0.1", peer.Port(), "me");
  ASSERT_TRUE(PumpUntil([&] { return peer.sessions.size() == 2 && Session(0).closedByClient && link->IsConnected(); }));
  Settle();
  // The generation number grows with a new connection and tells the two apart.
  EXPECT_GT(link->Generation(), firstGeneration);
  EXPECT_EQ(events, std::vector<std::string>{SocketConnectionEvent::CONNECTED})
      << "nothing of the first connection, not even its close";
}

TEST_F(SocketConnectionTest, AStreamWithoutTagPastOneMebibyteClosesTheLink) {
  Open();
  // One byte more than 2^20 and no tag among them: a tail of exactly 1,048,576 bytes would still
  // be accepted.
  Send(Bytes((std::size_t{1} << 20) + 1, 0x41));
  ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{SocketConnectionEvent::DISCONNECTED});
  ASSERT_TRUE(PumpUntil([&] { return Session().closedByClient; }));
}

TEST_F(SocketConnectionTest, SentTextsLoseTheTagAndTheCallersRecordsStayAsTheyAre) {
  Open();
  auto object = std::make_shared<platform::codec::AmfObject>();
  object->Set("name", AmfValue(std::string("Bob{EOF}by")));
  // The tag can hide in a key as well as in a value, so both have to be stripped: "{EOF}key"
  // arrives as "key".
  object->Set("{EOF}key", AmfValue(std::int32_t{1}));
  link->SendData(AmfValue(object));
  ASSERT_TRUE(Drain(*link));
  ASSERT_EQ(Session().frames.size(), 1u);
  auto sent = platform::codec::DecodeAmf3(Session().frames[0]);
  ASSERT_TRUE(sent);
  EXPECT_EQ(*sent.Value().Object()->Get("name")->If<std::string>(), "Bobby");
  EXPECT_TRUE(sent.Value().Object()->Get("key"));
  // The stripping works on a copy, so the caller's object still has its original text after the
  // send.
  EXPECT_EQ(*object->Get("name")->If<std::string>(), "Bob{EOF}by");
  // Raw bytes that hold the tag cannot be one frame: they are dropped.
  Bytes raw = ToBytes("ab{EOF}cd");
  link->SendDataByteArray(raw);
  // The caller's bytes are emptied even when they are dropped, so the buffer can be filled again
  // in either case.
  EXPECT_TRUE(raw.empty());
  Bytes fine = ToBytes("abcd");
  link->SendDataByteArray(fine);
  // The count reaches two with the object and "abcd". Had the raw bytes been sent, the peer would
  // have cut "ab" and "cd" out of them first.
  ASSERT_TRUE(PumpUntil([&] { return Session().frames.size() == 2; }));
  EXPECT_EQ(Session().frames[1], ToBytes("abcd"));
}

TEST_F(SocketConnectionTest, NothingIsWrittenOnAClosedLinkAndARefusedConnectionIsAnError) {
  // Init has not been called yet. Sending must be harmless in this state, and the byte array is
  // emptied as if it had been sent.
  link->SendBlockMessage(sc::SocketConnectionMessageBlock(Type::SignIn, "me"));
  Bytes bytes = ToBytes("x");
  link->SendDataByteArray(bytes);
  EXPECT_TRUE(bytes.empty());
  // The port is read while the peer still listens, so that Init then aims at a port where nobody
  // accepts any more.
  const int port = peer.Port();
  peer.StopAccepting();
  link->Init("127.0.0.1", port, "me");
  ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
  // An attempt that never succeeded gives the error alone, without CONNECTED or DISCONNECTED.
  EXPECT_EQ(events, std::vector<std::string>{sc::SocketConnectionErrorEvent::SOCKET_ERROR});
  EXPECT_FALSE(link->IsConnected());
}

TEST_F(SocketConnectionTest, InitKeepsTheKeepAlivePeriodUnlessGivenOne) {
  // A keep-alive of 0 means no change, so the initial 1000 ms stay in force.
  link->Init("127.0.0.1", peer.Port(), "me", 0, true, 3000);
  EXPECT_EQ(link->KeepAliveDelay(), 1000);
  link->Init("127.0.0.1", peer.Port(), "me", 10000, false, 20000);
  EXPECT_EQ(link->KeepAliveDelay(), 10000);
  EXPECT_EQ(link->HealthCheckDelay(), 20000);
  EXPECT_FALSE(link->UsePooler());
  link->Init("127.0.0.1", peer.Port(), "me", -5, false, 20000);
  // A negative period is ignored as well, and what remains is the 10000 of the call before, not
  // the initial 1000.
  EXPECT_EQ(link->KeepAliveDelay(), 10000);
}

}  // namespace
}  // namespace socketconnection_test
