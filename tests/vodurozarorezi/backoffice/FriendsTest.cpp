// Friend cards and nearby players against the real service.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/codec/Json.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

using support::backoffice::WireClient;

// Follows friend cards from JSON into the profile, and friend ids from the profile into request
// fields. Two tests need no service: one parses cards, the other splits id lists. The live tests
// first register players through wire clients, so that the service knows them, then make the
// client's call and compare the profile or the event's params. This helper builds the local card
// whose name and flag a card from the service should replace.
std::shared_ptr<users::UserInfo> Friend(const std::string& id, bool registered) {
  auto card = std::make_shared<users::UserInfo>();
  card->Id = id;
  card->Name = "local name";
  card->Registered = registered;
  return card;
}

TEST(FriendCardTest, CardsReadOnlyTheKeysOfTheRightType) {
  auto card = Friends::CardOf(nlohmann::json::parse(
      R"({"Id":"7","Name":"Ann","Country":"FR","Currency":120,"LastSeen":"1700000000000","Lvl":"4","Type":1})"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Name, "Ann");
  EXPECT_EQ(card->Currency, 120);
  EXPECT_EQ(card->LastSeen, "1700000000000");
  EXPECT_EQ(card->Lvl, 0) << "a level given as text reads as 0";
  EXPECT_EQ(card->Type, 1);
  // The JSON has no such key: a card that comes from the service marks its user as registered.
  EXPECT_TRUE(card->Registered);
  // A name given as a number leaves the name empty, and numbers too large for their field read as
  // 0, not as some cut-off value. The card itself is still made, since its id is valid.
  auto odd = Friends::CardOf(nlohmann::json::parse(R"({"Id":"8","Name":5,"Currency":1e20,"Lvl":99999999999})"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->Name, "");
  EXPECT_EQ(odd->Currency, 0);
  EXPECT_EQ(odd->Lvl, 0);
  // An id that is missing, empty or not text gives no card at all, unlike the other keys, which
  // fall back to a default.
  for (const char* noId : {R"({"Name":"x"})", R"({"Id":""})", R"({"Id":12})"})
    EXPECT_FALSE(Friends::CardOf(nlohmann::json::parse(noId))) << noId;
}

TEST_P(LiveClientTest, FriendCardsComeForTheIdsSentAndStayKnownToTheService) {
  WireClient ann = Player("6060606060");
  WireClient bob = Player("7070707070");
  ASSERT_TRUE(ann.Register("Ann"));
  ASSERT_TRUE(bob.Register("Bob"));
  ASSERT_TRUE(RegisterGuest());
  profile->AddFriend(Friend("6060606060", false));
  profile->AddFriend(Friend("7070707070", false));
  profile->AddFriend(Friend("8080808080", false));  // not a user of the back office
  Friends::GetFriendsInfo();
  EXPECT_TRUE(Settled().empty()) << "success sends no event";
  ASSERT_EQ(profile->FriendsList().size(), 3u);
  EXPECT_EQ(profile->GetFriendById("6060606060")->Name, "Ann");
  EXPECT_TRUE(profile->GetFriendById("7070707070")->Registered);
  EXPECT_FALSE(profile->GetFriendById("8080808080")->Registered);

  // With every known friend registered the field is empty, and the cards still come.
  profile->GetFriendById("6060606060")->Name = "stale";
  Friends::RemoveFriend("7070707070");
  // Settled first, so the removal has reached the service before the cards are asked for again.
  Settled();
  Friends::GetFriendsInfo();
  Settled();
  EXPECT_EQ(profile->GetFriendById("6060606060")->Name, "Ann");
  EXPECT_EQ(profile->FriendsList().size(), 3u) << "a card the service no longer sends stays in the profile";
}

TEST(FriendFieldsTest, IdsGoInAsFewFieldsAsTheBackOfficesLimitsAllow) {
  EXPECT_EQ(Friends::FriendsFields({}), std::vector<std::string>{""}) << "the call is made in any case";
  EXPECT_EQ(Friends::FriendsFields({"1", "22"}), std::vector<std::string>{"1;22;"});
  // The short ids test the limit on the number of ids, the long ones the limit on bytes. Each id
  // also costs a semicolon, so 1000 ids of 40 bytes make 41,000 bytes, which take three fields.
  const struct {
    const char* name;
    std::size_t count, idBytes, fields;
  } cases[] = {
      {"the most ids of one call", ApiSettings::MAX_FRIEND_IDS_PER_CALL, 3, 1},
      {"one id more", ApiSettings::MAX_FRIEND_IDS_PER_CALL + 1, 3, 2},
      {"long ids past one value's bytes", 1000, 40, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    // Only the last letter varies, so ids repeat after 26: k = 0 and k = 26 both give "aaa" when
    // filled to 3 bytes minus one. Splitting must therefore keep duplicates too.
    for (std::size_t k = 0; k < c.count; ++k) ids.push_back(std::string(c.idBytes - 1, 'a') + char('a' + k % 26));
    const auto fields = Friends::FriendsFields(ids);
    EXPECT_EQ(fields.size(), c.fields) << c.name;
    std::string joined;
    for (const auto& f : fields) {
      EXPECT_LE(f.size(), ApiSettings::MAX_FORM_VALUE_BYTES) << c.name;
      // Each id ends with a semicolon, so counting them counts the ids in a field.
      EXPECT_LE(static_cast<std::size_t>(std::count(f.begin(), f.end(), ';')), ApiSettings::MAX_FRIEND_IDS_PER_CALL);
      joined += f;
    }
    std::string expected;
    for (const auto& id : ids) expected += id + ";";
    EXPECT_EQ(joined, expected) << c.name << ": every id once, in order";
  }
}

TEST_P(LiveClientTest, AFriendListPastOneCallsLimitsStillGetsEveryCard) {
  // About 1,100 friends not yet known, as a player with many social friends has: 20 KB of ids.
  const std::vector<std::string> users = {"10000000000000000", "10000000000000550", "10000000000001099"};
  for (const auto& id : users) {
    WireClient player = Player(id);
    // The ids have 17 digits and substr(14) takes the last three: the middle user is named "P550".
    ASSERT_TRUE(player.Register("P" + id.substr(14)));
  }
  ASSERT_TRUE(RegisterGuest());
  for (long long k = 0; k < 1100; ++k)
    profile->FriendsList().push_back(Friend(std::to_string(10000000000000000LL + k), false));
  Friends::GetFriendsInfo();
  EXPECT_TRUE(Settled().empty()) << "no call failed";
  for (const auto& id : users) {
    ASSERT_TRUE(profile->GetFriendById(id)) << id;
    EXPECT_TRUE(profile->GetFriendById(id)->Registered) << id;
    EXPECT_EQ(profile->GetFriendById(id)->Name, "P" + id.substr(14));
  }
  // This id was sent but never registered, so being on the list alone must not mark a friend as
  // registered.
  EXPECT_FALSE(profile->GetFriendById("10000000000000001")->Registered);
}

TEST_P(LiveClientTest, NearbyPlayersComeInGreatCircleOrder) {
  ASSERT_TRUE(RegisterGuest());
  // From Oslo, Stockholm is nearer than Copenhagen along the earth, though not on a flat map of
  // degrees; Sydney is far.
  const struct {
    const char* id;
    const char* longitude;
    const char* latitude;
  } players[] = {
      {"1111111111", "12.57", "55.68"}, {"2222222222", "151.21", "-33.87"}, {"3333333333", "18.07", "59.33"}};
  for (const auto& p : players) {
    WireClient player = Player(p.id);
    ASSERT_TRUE(player.Register(p.id));
    // Each player reports a position of its own with the same request the client uses later, so
    // the service can place all three.
    ASSERT_EQ(player.Post("/GetClosestPlayers.aspx", {{"longitude", p.longitude}, {"latitude", p.latitude}}).status,
              200);
  }
  Friends::GetClosestPlayers(10.75, 59.91);
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS});
  // A reference into the event kept in `seen`, valid here because nothing is pumped while it is in
  // use.
  const auto& cards = std::any_cast<const std::vector<std::shared_ptr<users::UserInfo>>&>(
      Last(BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS)->params);
  std::vector<std::string> ids;
  for (const auto& c : cards) ids.push_back(c->Id);
  // In plain degrees Copenhagen is about 4.6 from Oslo and Stockholm about 7.3, which would swap
  // the first two. Meridians lie closer together that far north, so along the earth Stockholm is
  // nearer.
  EXPECT_EQ(ids, (std::vector<std::string>{"3333333333", "1111111111", "2222222222"}));
  EXPECT_TRUE(profile->FriendsList().empty()) << "nearby players are not stored";
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
