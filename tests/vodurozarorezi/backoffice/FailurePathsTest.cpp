// Every call of the client against a back office that answers "false", garbage, an empty body,
// a 500 or nothing within the time limit; and the timing of the keep-alive, the poll and the
// leave requests, counted by that back office.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/backoffice/FaultyBackOffice.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

using support::backoffice::FaultyBackOffice;
using Answer = FaultyBackOffice::Answer;
using E = BackOfficeEvent;

// Checks which events the client sends when its back office misbehaves, and how many requests it
// makes over time. Outcome sets the kind of answer, makes one call and returns the events that
// call brought; for a held answer it moves the manual clock to the limit itself. The other tests
// register first where a call needs it, step the clock by the client's own delays, and compare the
// request counts, targets and headers that the service recorded. No real waiting for a timeout is
// needed, because time passes only through Advance.
class FaultyServiceTest : public ClientFixture, public ::testing::Test {
 protected:
  FaultyServiceTest() { ApiSettings::SetBaseHttpPath(service.Url()); }
  ~FaultyServiceTest() override {
    // A held request is let go before CloseConnections settles the client. `service` itself is
    // destroyed only after this body.
    service.Release();
    CloseConnections();
  }

  // The events a call brings when the back office answers so; a held request runs into the
  // client's time limit.
  std::vector<std::string> Outcome(const std::function<void()>& call, Answer answer, double limitMs) {
    service.Set(answer);
    const std::size_t before = seen.size();
    call();
    // The clock moves only once the service holds the request, so the limit runs against a request
    // that has really gone out. With a limit L, the clock stops at L - 1, where `seen` must not
    // have grown, and then reaches L, where the client gives up. For the other answers limitMs is
    // not used.
    if (answer == Answer::Hold) {
      EXPECT_TRUE(support::backoffice::PumpUntil(http, [&] { return service.Holding(); }));
      Advance(limitMs - 1);
      // One poll lets the client act on the time just reached; without it, a timeout firing too
      // early would go unnoticed.
      http.Poll();
      EXPECT_EQ(seen.size(), before) << "nothing before the limit";
      Advance(1);
    }
    EXPECT_TRUE(support::backoffice::Settle(http));
    // Released only after the client has settled, so the failure comes from the time limit and not
    // from a reply. The next call then starts with nothing held.
    service.Release();
    std::vector<std::string> types;
    for (std::size_t k = before; k < seen.size(); ++k) types.push_back(seen[k].type);
    return types;
  }

  FaultyBackOffice service;
};

// Each row of the table is one client call and each column one kind of answer. Whole event lists
// are compared, so an additional event fails the test just as a missing one does.
TEST_F(FaultyServiceTest, EveryCallReportsEachKindOfFailureAsItsOwnOutcome) {
  using V = std::vector<std::string>;
  const V none;
  const double limit = ApiSettings::DEFAULT_TIMEOUT;
  const std::string room = "0123456789abcdef";
  struct Case {
    const char* name;
    std::function<void()> call;
    double limitMs;
    // For False, Garbage, Empty, ServerError and Hold, in that order.
    V outcomes[5];
  };
  // Most rows expect the same failure for each answer. An empty body is the exception in two of
  // them: it brings no event for the friends call and a success for the inbox. Registration has a
  // time limit constant of its own; the other rows use the default one.
  const Case cases[] = {
      {"register",
       [&] { User::RegisterUser("app", profile->GuestUserId, "", "en", 0, 1, 1.5, 1, "D", 0, "G"); },
       ApiSettings::REQUEST_TIMEOUT,
       {{E::REGISTER_USER_FAILED},
        {E::REGISTER_USER_FAILED},
        {E::REGISTER_USER_FAILED},
        {E::REGISTER_USER_FAILED},
        {E::REGISTER_USER_FAILED}}},
      {"upload",
       [&] { GameData::SaveGameData(profile->CurrentUserProfileData()); },
       limit,
       {{E::GAME_DATA_SAVE_ERROR},
        {E::GAME_DATA_SAVE_ERROR},
        {E::GAME_DATA_SAVE_ERROR},
        {E::GAME_DATA_SAVE_ERROR},
        {E::GAME_DATA_SAVE_ERROR}}},
      {"download",
       [] { GameData::GetGameData(); },
       limit,
       {{E::GAME_DATA_GET_ERROR},
        {E::GAME_DATA_GET_ERROR},
        {E::GAME_DATA_GET_ERROR},
        {E::GAME_DATA_GET_ERROR},
        {E::GAME_DATA_GET_ERROR}}},
      {"matchmaking",
       [] { MatchMaking::RegisterMatchMaking(1, 1.5, 0, false); },
       limit,
       {{E::MATCH_MAKING_REGISTER_FAILED},
        {E::MATCH_MAKING_REGISTER_FAILED},
        {E::MATCH_MAKING_REGISTER_FAILED},
        {E::MATCH_MAKING_REGISTER_FAILED},
        {E::MATCH_MAKING_REGISTER_FAILED}}},
      {"create room",
       [] { MatchMaking::CreatePrivateRoom(); },
       limit,
       {{E::MATCH_MAKING_CREATE_ROOM_FAILED},
        {E::MATCH_MAKING_CREATE_ROOM_FAILED},
        {E::MATCH_MAKING_CREATE_ROOM_FAILED},
        {E::MATCH_MAKING_CREATE_ROOM_FAILED},
        {E::MATCH_MAKING_CREATE_ROOM_FAILED}}},
      {"room info",
       [&] { MatchMaking::GetPrivateRoomInfo(room); },
       limit,
       {{E::MATCH_MAKING_GET_ROOM_INFO_FAILED},
        {E::MATCH_MAKING_GET_ROOM_INFO_FAILED},
        {E::MATCH_MAKING_GET_ROOM_INFO_FAILED},
        {E::MATCH_MAKING_GET_ROOM_INFO_FAILED},
        {E::MATCH_MAKING_GET_ROOM_INFO_FAILED}}},
      {"friends",
       [] { Friends::GetFriendsInfo(); },
       limit,
       {{E::GET_FRIENDS_LIST_ERROR},
        {E::GET_FRIENDS_LIST_ERROR},
        none,
        {E::GET_FRIENDS_LIST_ERROR},
        {E::GET_FRIENDS_LIST_ERROR}}},
      {"nearby",
       [] { Friends::GetClosestPlayers(1, 2); },
       limit,
       {{E::GET_CLOSEST_PLAYERS_FAILED},
        {E::GET_CLOSEST_PLAYERS_FAILED},
        {E::GET_CLOSEST_PLAYERS_FAILED},
        {E::GET_CLOSEST_PLAYERS_FAILED},
        {E::GET_CLOSEST_PLAYERS_FAILED}}},
      {"inbox",
       [] { Messages::GetMessages(); },
       limit,
       {{E::INBOX_GET_MESSAGES_ERROR},
        {E::INBOX_GET_MESSAGES_ERROR},
        {E::INBOX_GET_MESSAGES_SUCCESS},
        {E::INBOX_GET_MESSAGES_ERROR},
        {E::INBOX_GET_MESSAGES_ERROR}}},
      {"send",
       [] { Messages::SendMessage("12", 4, "1"); },
       limit,
       {{E::INBOX_MESSAGE_ERROR},
        {E::INBOX_MESSAGE_ERROR},
        {E::INBOX_MESSAGE_ERROR},
        {E::INBOX_MESSAGE_ERROR},
        {E::INBOX_MESSAGE_ERROR}}},
      // Any document is a promotion (a disabled one here); every other failure is silent.
      {"promotion", [] { PromoXml::GetPromo("app", "en"); }, limit, {{E::PROMO_XML_AVAILABLE}, none, none, none, none}},
  };
  // The order must match the columns of `outcomes`, since one index k reads both arrays. For
  // "inbox", k = 2 sends an empty body and expects INBOX_GET_MESSAGES_SUCCESS.
  const Answer answers[] = {Answer::False, Answer::Garbage, Answer::Empty, Answer::ServerError, Answer::Hold};
  for (const auto& c : cases) {
    // The other calls are made as a registered user, so each row registers again with a good
    // answer for that one endpoint. The "register" row goes without, as it is the call being
    // tested.
    if (std::string(c.name) != "register") {
      service.SetFor("/RegisterUser.aspx", Answer::Good);
      ASSERT_TRUE(RegisterGuest()) << c.name;
    }
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(Outcome(c.call, answers[k], c.limitMs), c.outcomes[k]) << c.name << ", answer " << k;
  }
}

// Each tick moves the clock by one poll period under a different answer. An answer of False
// reports another attempt, unreadable ones and a server error are silent, and none of these ends
// the search, since the good answer after them still delivers the room.
TEST_F(FaultyServiceTest, APollReadsOnlyAWellFormedAnswerAndIgnoresTheRest) {
  ASSERT_TRUE(RegisterGuest());
  MatchMaking::RegisterMatchMaking(1, 1.5, 0, false);
  ASSERT_EQ(Settled(), std::vector<std::string>{E::MATCH_MAKING_REGISTER_SUCCESS});
  // Good has to come last: the room ends the search, and ticks after it would bring no poll.
  const struct {
    Answer answer;
    std::vector<std::string> outcome;
  } ticks[] = {{Answer::False, {E::MATCH_MAKING_ATTEMPT}},
               {Answer::Garbage, {}},
               {Answer::Empty, {}},
               {Answer::ServerError, {}},
               {Answer::Good, {E::MATCH_MAKING_ROOM_READY}}};
  for (const auto& tick : ticks) {
    // The call only advances the clock, and Outcome then collects what the due poll brings. The
    // limit is 0 because no tick holds its request.
    EXPECT_EQ(Outcome([this] { Advance(MatchMaking::POLL_DELAY); }, tick.answer, 0), tick.outcome);
  }
  EXPECT_EQ(std::any_cast<MatchMakingResult>(Last(E::MATCH_MAKING_ROOM_READY)->params).RoomId(), "abcdefgh12345678");
  // The leave request is the last one recorded because the room's arrival sets it off, after the
  // poll that found the room.
  EXPECT_EQ(service.LastTarget("/MatchMaking.aspx").find("messageType=3") != std::string::npos, true)
      << "the room ends the search with one leave request";
  // Taken after the leave request, so an equal count at the end rules out both further polls and a
  // second leave from Stop.
  const int requests = service.Count("/MatchMaking.aspx");
  for (int tick = 0; tick < 5; ++tick) {
    Advance(MatchMaking::POLL_DELAY);
    Settled();
  }
  MatchMaking::Stop();
  Settled();
  EXPECT_EQ(service.Count("/MatchMaking.aspx"), requests) << "no poll after the room, and Stop sends nothing";
}

TEST_F(FaultyServiceTest, APollStartedTwiceRunsOnceAndALookUpLeavesFirst) {
  ASSERT_TRUE(RegisterGuest());
  service.Set(Answer::False);
  // Two registrations follow each other, the first answered with False and the second well. Were
  // each to keep a poll of its own, the three periods below would bring six requests and not
  // three.
  MatchMaking::RegisterMatchMaking(1, 1.5);
  Settled();
  service.Set(Answer::Good);
  MatchMaking::RegisterMatchMaking(1, 1.5);
  Settled();
  // False keeps the search going through the ticks, whereas a good answer would deliver a room and
  // end the polling.
  service.Set(Answer::False);
  const int before = service.Count("/MatchMaking.aspx");
  for (int tick = 0; tick < 3; ++tick) {
    Advance(MatchMaking::POLL_DELAY);
    Settled();
  }
  EXPECT_EQ(service.Count("/MatchMaking.aspx") - before, 3) << "one poll a period";
  MatchMaking::Stop();
  Settled();
  // Counted once Stop has settled, so whatever Stop sends is not mistaken for one of the two
  // requests of the look-up.
  const int afterStop = service.Count("/MatchMaking.aspx");
  MatchMaking::GetPrivateRoomInfo("0123456789abcdef");
  Settled();
  // The leave and the look-up go out on two connections, so they may arrive in either order.
  const auto targets = service.Targets("/MatchMaking.aspx");
  // An assertion and not an expectation, because the next line steps back two from the end and
  // needs two new targets there.
  ASSERT_EQ(static_cast<int>(targets.size()) - afterStop, 2);
  const std::vector<std::string> lookUp(targets.end() - 2, targets.end());
  EXPECT_EQ(std::count_if(lookUp.begin(), lookUp.end(),
                          [](const std::string& target) { return target.find("messageType=3") != std::string::npos; }),
            1)
      << "the look-up leaves the search";
  // Both parameters are matched as one piece, so the room id and the look-up's message type must
  // belong to the same request.
  EXPECT_EQ(std::count_if(lookUp.begin(), lookUp.end(),
                          [](const std::string& target) {
                            return target.find("roomId=0123456789abcdef&messageType=5") != std::string::npos;
                          }),
            1);
  MatchMaking::MarkRoomAsDeleted("0123456789abcdef");
  Settled();
  // The whole target is compared, so a user id added to the query would fail here. The secret
  // still travels, in the header checked below.
  EXPECT_EQ(service.LastTarget("/MatchMaking.aspx"), "/MatchMaking.aspx?roomId=0123456789abcdef&messageType=6")
      << "the delete request names no user";
  EXPECT_EQ(service.LastAuthorization("/MatchMaking.aspx"), "Bearer " + FaultyBackOffice::SECRET);
}

// The manual clock stands still between the two registrations, so two timers would fall due at the
// same moment and show as a count of 2 after the first period. With a delay D the counts are 0 at
// D - 1, 1 at D and 2 at 2D.
TEST_F(FaultyServiceTest, OneKeepAliveRunsPerPeriodFromTheLastSuccessfulRegistration) {
  ASSERT_TRUE(RegisterGuest());
  ASSERT_TRUE(RegisterGuest());
  Advance(ApiSettings::KEEP_ALIVE_DELAY - 1);
  Settled();
  EXPECT_EQ(service.Count("/KeepAlive.aspx"), 0);
  Advance(1);
  Settled();
  EXPECT_EQ(service.Count("/KeepAlive.aspx"), 1);
  Advance(ApiSettings::KEEP_ALIVE_DELAY);
  Settled();
  EXPECT_EQ(service.Count("/KeepAlive.aspx"), 2);
  EXPECT_EQ(service.LastAuthorization("/KeepAlive.aspx"), "Bearer " + FaultyBackOffice::SECRET);
  // The running keep-alive is stopped before the failed registration; otherwise its own requests
  // would hide whether the failure had started a new one.
  User::StopKeepAlive();
  service.SetFor("/RegisterUser.aspx", Answer::False);
  EXPECT_FALSE(RegisterGuest());
  for (int tick = 0; tick < 3; ++tick) {
    Advance(ApiSettings::KEEP_ALIVE_DELAY);
    Settled();
  }
  EXPECT_EQ(service.Count("/KeepAlive.aspx"), 2) << "stopped, and a failed registration starts none";
}

// The first half lets a registration time out and then releases its held request. The second half
// starts two registrations at once and tells their events apart by request id.
TEST_F(FaultyServiceTest, ARegistrationEndedByItsLimitIgnoresItsLateReply) {
  service.SetFor("/RegisterUser.aspx", Answer::Hold);
  User::RegisterUser("app", profile->GuestUserId, "", "en", 0, 1, 1.5, 1, "D", 0, "G");
  ASSERT_TRUE(support::backoffice::PumpUntil(http, [&] { return service.Holding(); }));
  Advance(ApiSettings::REQUEST_TIMEOUT);
  Settled();
  EXPECT_EQ(CountOf(E::REGISTER_USER_FAILED), 1u);
  service.SetFor("/RegisterUser.aspx", Answer::Good);
  service.Release();
  Settled();
  // Counts events of each recorded type, so the late reply may bring neither a success nor a
  // second failure.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(User::RegisteredUserId());

  // Of two registrations in flight only the later one counts.
  service.SetFor("/RegisterUser.aspx", Answer::Good);
  // No settling between the two calls, so the first is still in flight when the second starts.
  const auto first = User::RegisterUser("app", profile->GuestUserId, "", "en", 0, 1, 1.5, 1, "D", 0, "G");
  const auto second = User::RegisterUser("app", profile->GuestUserId, "", "en", 0, 1, 1.5, 1, "D", 0, "G");
  Settled();
  // One failure from the timeout above plus one event for each of the two registrations.
  ASSERT_EQ(seen.size(), 3u);
  // Skips the timeout's event. The loop does not rely on which registration reports first: the
  // later request must succeed and the earlier one must fail, in either order.
  for (const auto& s : std::vector<Seen>(seen.begin() + 1, seen.end())) {
    const auto id = std::any_cast<events::RegisterUserReply>(s.params).requestId;
    EXPECT_EQ(s.type, id == second ? E::REGISTER_USER_SUCCESS : E::REGISTER_USER_FAILED) << id;
    EXPECT_TRUE(id == first || id == second);
  }
}

TEST_F(FaultyServiceTest, QueryValuesAreEncodedAndTheCredentialsTravelAsHeaders) {
  // The id is made of characters with a meaning in a query. Sent as it is, "&x=1" would become a
  // parameter of its own and "+" could be read as a space. Encoded, "+" turns into %2B, the space
  // into %20, "/" into %2F, "?" into %3F, "&" into %26 and "=" into %3D.
  profile->GuestUserId = "a+b c/?&x=1";
  ASSERT_TRUE(RegisterGuest());
  EXPECT_EQ(service.LastAuthorization("/RegisterUser.aspx"), "") << "no secret yet";
  // The secret from the registration reply is filed under the user id, and later requests of that
  // user carry it as a bearer header.
  EXPECT_EQ(profile->BackOfficeSecretFor(profile->GuestUserId), FaultyBackOffice::SECRET);
  GameData::SaveGameData(profile->CurrentUserProfileData());
  User::RegisterPushNotificationToken("app", "token");
  Settled();
  EXPECT_EQ(service.LastTarget("/SaveGameData.aspx"), "/SaveGameData.aspx?userId=a%2Bb%20c%2F%3F%26x%3D1");
  EXPECT_EQ(service.LastAuthorization("/SaveGameData.aspx"), "Bearer " + FaultyBackOffice::SECRET);
  EXPECT_EQ(service.Count("/RegisterPushNotificationToken.aspx"), 1);

  // Secrets belong to one id. Registering under the social id therefore sends no bearer header,
  // although the guest's secret is known; the social token goes in a header of its own.
  profile->FacebookId = "555";
  User::RegisterUser("app", "555", "", "en", 0, 1, 1.5, 1, "D", 1, "S", "signed-token");
  Settled();
  EXPECT_EQ(service.LastSocialToken("/RegisterUser.aspx"), "signed-token");
  EXPECT_EQ(service.LastAuthorization("/RegisterUser.aspx"), "") << "the social id has no secret yet";
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
