/*
 * Checks how SocketConnectionPooler gathers values and hands them to its link as one AMF3 array
 * per tick. Add appends to a pending list, a tick sends that list through the open
 * SocketConnection, and a loopback peer records the frames that arrive. Time moves in steps
 * through Advance, and Drain or PumpUntil then lets the sockets catch up before the frames are
 * counted.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "platform/codec/Amf3.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

namespace socketconnection_test {
namespace {

using platform::codec::AmfValue;

class SocketConnectionPoolerTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    link = std::make_unique<sc::SocketConnection>(context);
    link->SetPooler(&pooler);
  }
  void TearDown() override {
    // The link was given a plain pointer to the pooler, so it goes first; the base fixture is torn
    // down after both.
    link.reset();
    pooler.Stop();
    LinkFixture::TearDown();
  }
  void Open() {
    link->Init("127.0.0.1", peer.Port(), "me");
    // Connecting is asynchronous and its two ends finish separately. Waiting for the peer's
    // session as well matters because Frames() reads the last session and must not find the list
    // empty.
    ASSERT_TRUE(PumpUntil([&] { return link->IsConnected() && !peer.sessions.empty(); }));
  }
  std::vector<Bytes>& Frames() { return peer.sessions.back()->frames; }
  // The texts of one batch frame, in order.
  static std::vector<std::string> Batch(const Bytes& frame) {
    std::vector<std::string> out;
    auto value = platform::codec::DecodeAmf3(frame);
    // A frame that is no array gives a marker text, so the comparison in the test fails with a
    // readable value.
    if (!value || !value.Value().Array()) return {"<not an array>"};
    for (const auto& item : value.Value().Array()->dense) out.push_back(*item.If<std::string>());
    return out;
  }

  sc::SocketConnectionPooler pooler;
  std::unique_ptr<sc::SocketConnection> link;
};

TEST_F(SocketConnectionPoolerTest, OneFramePerTickWithEverythingAddedSinceInOrder) {
  pooler.Add(AmfValue(std::string("before the link")));
  Open();
  EXPECT_TRUE(pooler.Started());
  EXPECT_EQ(pooler.PendingCount(), 0u) << "handed over while no link was open: dropped";
  // Ticks fall on the 2nd regulator event and then alternately 2 and 1 events apart.
  std::vector<int> sentOn;
  for (int event = 1; event <= 8; ++event) {
    pooler.Add(AmfValue("m" + std::to_string(event) + "a"));
    pooler.Add(AmfValue("m" + std::to_string(event) + "b"));
    const std::size_t before = Frames().size();
    Advance(50);
    ASSERT_TRUE(Drain(*link)) << event;  // whatever this event sent has arrived
    if (Frames().size() > before) sentOn.push_back(event);
    if (event == 5) {
      // Events 2, 4 and 5 have sent by now. The third frame holds just the pair of event 5, as the
      // frame of event 4 took m3 and m4 with it.
      ASSERT_EQ(Frames().size(), 3u);
      EXPECT_EQ(Batch(Frames()[2]), (std::vector<std::string>{"m5a", "m5b"}));
    }
  }
  EXPECT_EQ(sentOn, (std::vector<int>{2, 4, 5, 7, 8}));
  EXPECT_EQ(Batch(Frames()[0]), (std::vector<std::string>{"m1a", "m1b", "m2a", "m2b"}));
}

TEST_F(SocketConnectionPoolerTest, AnEmptyListSendsNothingAndThePausedGameClockDoesNotHoldTheBatch) {
  Open();
  // Half a second spans several ticks, so the absence of frames is due to the empty list.
  Advance(500);
  ASSERT_TRUE(Drain(*link));
  EXPECT_TRUE(Frames().empty());
  vodurozarorezi::clock::GlobalClock::getInstance()->PauseClock();
  pooler.Add(AmfValue(std::string("while paused")));
  Advance(100);
  ASSERT_TRUE(PumpUntil([&] { return Frames().size() == 1; }));
  EXPECT_EQ(Batch(Frames()[0]), std::vector<std::string>{"while paused"});
  // The game clock is a shared instance; left paused, it would carry over into later tests.
  vodurozarorezi::clock::GlobalClock::getInstance()->Reset();
}

TEST_F(SocketConnectionPoolerTest, StopDropsThePendingListAndLaterAdds) {
  Open();
  pooler.Add(AmfValue(std::string("x")));
  pooler.Stop();
  EXPECT_EQ(pooler.PendingCount(), 0u);
  // An Add after Stop is dropped, not kept for a later start.
  pooler.Add(AmfValue(std::string("y")));
  EXPECT_EQ(pooler.PendingCount(), 0u);
  Advance(300);
  ASSERT_TRUE(Drain(*link));
  EXPECT_TRUE(Frames().empty());
}

TEST_F(SocketConnectionPoolerTest, FinalizeWritesTheListAsOneArray) {
  Open();
  pooler.Add(AmfValue(std::string("a")));
  pooler.Add(AmfValue(std::string("b")));
  platform::codec::ByteArray kept;
  // With false the list is written but kept, so the second call, which clears by default, must
  // give the same bytes.
  pooler.finalize(kept, false);
  EXPECT_EQ(Batch(kept), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pooler.PendingCount(), 2u);
  platform::codec::ByteArray cleared;
  pooler.finalize(cleared);
  EXPECT_EQ(cleared, kept);
  EXPECT_EQ(pooler.PendingCount(), 0u);
}

}  // namespace
}  // namespace socketconnection_test
