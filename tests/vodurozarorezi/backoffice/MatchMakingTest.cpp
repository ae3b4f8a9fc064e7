// Matchmaking and private rooms against the real service, and the room text as the client
// reads it.
#include <gtest/gtest.h>

#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

using support::backoffice::WireClient;

// Tests the matchmaking client twice over: its reading of room text on its own, then its calls
// through a running service. A live test makes a client call, lets Settled carry the traffic
// through and return the event types, and takes the room out of the recorded event with Last and
// RoomIn. Polls follow the hand-driven clock, so Advance must come before Settled for one to
// happen. Other players are WireClients that send raw requests, which lets a test compare the
// client's view with the service's answer. RoomIn gives a default room for an absent event, so the
// checks fail instead of dereferencing null.
MatchMakingResult RoomIn(const Seen* seen) {
  return seen ? std::any_cast<MatchMakingResult>(seen->params) : MatchMakingResult();
}

TEST(MatchMakingResultTest, RoomTextsReadAsTheServiceWritesThem) {
  const std::string id = "0123456789abcdef";
  const struct {
    std::string text;
    // No value means the text names no room, which is different from a room whose port reads as 0.
    // With "host:70000" the number exceeds the largest port, 65535, so the room survives with port
    // 0.
    std::optional<MatchMakingResult> room;
  } cases[] = {
      {id + ";game.example:905", MatchMakingResult("game.example", 905, id)},
      {id + ";host:905;ignored;more", MatchMakingResult("host", 905, id)},
      {id + ";host:905:ignored", MatchMakingResult("host", 905, id)},
      {id + ";host:notaport", MatchMakingResult("host", 0, id)},
      {id + ";host:70000", MatchMakingResult("host", 0, id)},
      {id + ";host:", MatchMakingResult("host", 0, id)},
      {id, std::nullopt},                // no ";"
      {id + ";hostonly", std::nullopt},  // no ":"
      {id + ";:905", std::nullopt},      // no host
      {"731;host:905", std::nullopt},    // not an issued room id
      {"0123456789ABCDEF;host:1", std::nullopt},
      {"../../etc/passwd0;host:1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchMakingResult::FromRoomText(c.text), c.room) << c.text;
}

TEST_P(LiveClientTest, TwoPlayersEnteringMatchmakingGetTheSameRoom) {
  WireClient other = Player("2020202020");
  ASSERT_TRUE(other.Register());
  ASSERT_TRUE(RegisterGuest());
  // The other player has to be waiting before the guest enters, so that the guest's first poll
  // already finds a partner and reports a room, not an attempt.
  ASSERT_EQ(other
                .Post("/MatchMaking.aspx?userId=2020202020&messageType=1",
                      {{"playerLvl", "2"}, {"version", "1.5"}, {"stageId", "3"}, {"allowFlexibleStageId", "false"}})
                .Element("result"),
            "true");
  MatchMaking::RegisterMatchMaking(4, 1.5, 7, true);
  EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_REGISTER_SUCCESS});
  EXPECT_TRUE(MatchMaking::IsRunning());
  // 999 ms and then 1 ms pin the first poll to exactly 1000 ms after the start.
  Advance(999);
  EXPECT_TRUE(Settled().empty()) << "the first poll goes one period after the start";
  Advance(1);
  EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_ROOM_READY});
  EXPECT_FALSE(MatchMaking::IsRunning());
  const MatchMakingResult room = RoomIn(Last(BackOfficeEvent::MATCH_MAKING_ROOM_READY));
  EXPECT_TRUE(MatchMakingResult::IsRoomId(room.RoomId()));
  const auto otherPoll = other.Get("/MatchMaking.aspx?userId=2020202020&messageType=2");
  EXPECT_EQ(otherPoll.Element("result"), "true");
  // Rebuilding the text from the parsed parts shows that both players hold the same room and that
  // parsing lost nothing.
  EXPECT_EQ(otherPoll.Element("message"), room.RoomId() + ";" + room.IpAddress() + ":" + std::to_string(room.Port()));
  Advance(5000);
  EXPECT_TRUE(Settled().empty()) << "the poll stopped with the room";
}

TEST_P(LiveClientTest, AWaitingPollCountsAttemptsUntilStopped) {
  ASSERT_TRUE(RegisterGuest());
  MatchMaking::RegisterMatchMaking(1, 1.5, 0, false);
  // Drains the events of the registration so that the loop sees polls alone.
  Settled();
  for (int k = 0; k < 3; ++k) {
    Advance(1000);
    EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_ATTEMPT});
  }
  MatchMaking::Stop();
  // Lets anything Stop sent reach the service before the next player enters; otherwise that player
  // could still be paired with the one leaving.
  Settled();
  // A player who left is paired with no one.
  WireClient later = Player("3030303030");
  ASSERT_TRUE(later.Register());
  later.Post("/MatchMaking.aspx?userId=3030303030&messageType=1",
             {{"playerLvl", "1"}, {"version", "1.5"}, {"stageId", "0"}, {"allowFlexibleStageId", "false"}});
  // The level, version and stage are those the guest used, so a guest still in the queue would be
  // a match here.
  EXPECT_EQ(later.Get("/MatchMaking.aspx?userId=3030303030&messageType=2").Element("result"), "false");
}

TEST_P(LiveClientTest, APrivateRoomIsCreatedLookedUpAndDeleted) {
  ASSERT_TRUE(RegisterGuest());
  MatchMaking::CreatePrivateRoom();
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_CREATE_ROOM_READY});
  const MatchMakingResult room = RoomIn(Last(BackOfficeEvent::MATCH_MAKING_CREATE_ROOM_READY));
  MatchMaking::GetPrivateRoomInfo(room.RoomId());
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_READY});
  EXPECT_EQ(RoomIn(Last(BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_READY)), room);

  // A stranger may not delete it; a guest who looked it up may.
  WireClient stranger = Player("4040404040");
  WireClient guest = Player("5050505050");
  ASSERT_TRUE(stranger.Register());
  ASSERT_TRUE(guest.Register());
  EXPECT_EQ(stranger.Get("/MatchMaking.aspx?roomId=" + room.RoomId() + "&messageType=6").status, 403);
  EXPECT_EQ(
      guest.Get("/MatchMaking.aspx?userId=5050505050&roomId=" + room.RoomId() + "&messageType=5").Element("result"),
      "true");
  MatchMaking::MarkRoomAsDeleted(room.RoomId());
  // The deletion has to be finished before the lookup below, whose failure is what proves the room
  // is gone.
  Settled();
  MatchMaking::GetPrivateRoomInfo(room.RoomId());
  EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_FAILED});

  // A room id from a link in any other form is not sent at all.
  const std::size_t before = seen.size();
  // Pasted into a query, this id would add a messageType of its own. The failure event is recorded
  // during the call itself, hence the count one higher with no Settled in between.
  MatchMaking::GetPrivateRoomInfo("1&messageType=6");
  EXPECT_EQ(seen.size(), before + 1);
  EXPECT_EQ(seen.back().type, BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_FAILED);
  Settled();
  MatchMaking::MarkRoomAsDeleted("../x");
  // A refused deletion is checked by the absence of any queued request.
  EXPECT_EQ(http.PendingCount(), 0u);
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
