// Registration against the real service: the secret it gives, the proofs it asks for, and that
// every call naming a user is refused without that user's secret.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/codec/SignedToken.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

using support::backoffice::ServiceUnderTest;
using support::backoffice::WireClient;

bool IsHexSecret(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_P(LiveClientTest, ARegistrationGivesASecretThatIsStoredAndProvesTheNextOne) {
  ASSERT_TRUE(RegisterGuest());
  EXPECT_EQ(User::RegisteredUserId(), profile->GuestUserId);
  EXPECT_EQ(profile->LastCountry, "FR");
  const std::string secret = profile->BackOfficeSecretFor(profile->GuestUserId);
  EXPECT_TRUE(IsHexSecret(secret)) << secret;
  EXPECT_TRUE(User::IsKeepAliveRunning());

  // The secret was stored at once: a new run of the profile has it.
  userprofile::UserProfile::DropInstance();
  profile = userprofile::UserProfile::getInstance();
  EXPECT_EQ(profile->BackOfficeSecretFor(profile->GuestUserId), secret);
  ASSERT_TRUE(RegisterGuest()) << "the stored secret proves the guest";
  EXPECT_EQ(profile->BackOfficeSecretFor(profile->GuestUserId), secret) << "a proven guest keeps its secret";
}

TEST_P(LiveClientTest, TwoFirstRegistrationsInFlightLeaveTheGuestItsSecret) {
  // The service makes the user with whichever comes first and refuses the other; the client
  // counts only the later one, yet must keep the secret of either.
  for (int k = 0; k < 2; ++k)
    User::RegisterUser("app", profile->GuestUserId, "", "fr", 0, 1, 1.5, 1, profile->DeviceId, 0, "G");
  Settled();
  EXPECT_TRUE(IsHexSecret(profile->BackOfficeSecretFor(profile->GuestUserId)));
  EXPECT_TRUE(RegisterGuest());
}

TEST_P(LiveClientTest, AKnownIdWithAWrongOrMissingSecretIsRefused) {
  ASSERT_TRUE(RegisterGuest());
  const std::string secret = profile->BackOfficeSecretFor(profile->GuestUserId);
  for (const std::string& presented : {std::string(64, '0'), std::string()}) {
    profile->SetBackOfficeSecret(profile->GuestUserId, presented);
    EXPECT_FALSE(RegisterGuest()) << "presented '" << presented << "'";
    EXPECT_FALSE(User::RegisteredUserId());
    EXPECT_FALSE(User::IsKeepAliveRunning());
  }
  profile->SetBackOfficeSecret(profile->GuestUserId, secret);
  EXPECT_TRUE(RegisterGuest());
}

// Every call that names a user, made by another device with no secret, a wrong one, another
// user's, and the right one.
TEST_P(LiveClientTest, EveryCallNamingAUserNeedsThatUsersSecret) {
  WireClient owner = Player("4242424242");
  WireClient other = Player("5151515151");
  ASSERT_TRUE(owner.Register());
  ASSERT_TRUE(other.Register());
  const std::string id = owner.UserId();
  struct Call {
    const char* name;
    std::function<support::backoffice::WireReply(const WireClient&)> make;
  };
  const Call calls[] = {
      {"keep-alive", [](const WireClient& c) { return c.Post("/KeepAlive.aspx", {}); }},
      {"push token",
       [](const WireClient& c) {
         return c.Post("/RegisterPushNotificationToken.aspx", {{"bundleId", "a"}, {"tokenId", "t"}});
       }},
      {"save", [&](const WireClient& c) { return c.PostBytes("/SaveGameData.aspx?userId=" + id, "\x01"); }},
      {"get save", [&](const WireClient& c) { return c.Get("/GetGameData.aspx?userId=" + id); }},
      {"matchmaking", [&](const WireClient& c) { return c.Get("/MatchMaking.aspx?userId=" + id + "&messageType=2"); }},
      {"create room", [&](const WireClient& c) { return c.Get("/MatchMaking.aspx?userId=" + id + "&messageType=4"); }},
      {"friends",
       [](const WireClient& c) {
         return c.Post("/GetFriendsInfo.aspx", {{"friends", ""}});
       }},
      {"nearby",
       [](const WireClient& c) {
         return c.Post("/GetClosestPlayers.aspx", {{"longitude", "0"}, {"latitude", "0"}});
       }},
      {"remove friend",
       [](const WireClient& c) {
         return c.Post("/RemoveFriend.aspx", {{"friendId", "1"}});
       }},
      {"inbox", [](const WireClient& c) { return c.Post("/GetMessages.aspx", {}); }},
      {"send",
       [&](const WireClient& c) {
         return c.Post("/SendPrivateMessage.aspx", {{"to", "5151515151"}, {"type", "4"}, {"payload", "1"}});
       }},
  };
  for (const auto& call : calls) {
    WireClient asOwner = owner;
    for (const std::string& secret : {std::string(), std::string(64, 'a'), other.Secret()}) {
      asOwner.SetSecret(secret);
      EXPECT_EQ(call.make(asOwner).status, 403) << call.name << " with '" << secret << "'";
    }
    asOwner.SetSecret(owner.Secret());
    EXPECT_EQ(call.make(asOwner).status, 200) << call.name;
  }
}

TEST_P(LiveClientTest, ASocialIdentityProvesItselfWithTheSocialNetworksSignedToken) {
  const std::string socialId = "100200300";
  profile->FacebookId = socialId;
  auto registerSocial = [&](const std::string& token) {
    User::RegisterUser("app", socialId, "", "de", 0, 1, 1.5, 1, profile->DeviceId, 1, "Social", token);
    const auto types = Settled();
    return !types.empty() && types.back() == BackOfficeEvent::REGISTER_USER_SUCCESS;
  };
  // The service checks expiries on its own clock, the system's.
  const double later =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600e3;
  using platform::codec::SignedToken;
  // A guest that takes the social id first holds it only until the social identity proves itself.
  WireClient squatter = Player(socialId);
  ASSERT_TRUE(squatter.Register());
  const struct {
    std::string token;
    bool accepted;
  } cases[] = {
      {"", false},
      {SignedToken::Sign(socialId, later, "another key"), false},
      {SignedToken::Sign("999", later, ServiceUnderTest::SOCIAL_KEY), false},
      {SignedToken::Sign(socialId, 1000, ServiceUnderTest::SOCIAL_KEY), false},  // long expired
      {SignedToken::Sign(socialId, later, ServiceUnderTest::SOCIAL_KEY), true},
  };
  for (const auto& c : cases) {
    profile->SetBackOfficeSecret(socialId, "");
    EXPECT_EQ(registerSocial(c.token), c.accepted) << c.token;
  }
  EXPECT_EQ(profile->LastCountry, "DE");
  EXPECT_TRUE(IsHexSecret(profile->BackOfficeSecretFor(socialId)));
  EXPECT_EQ(squatter.Post("/KeepAlive.aspx", {}).status, 403) << "the squatter's secret no longer works";
  // With its secret the social identity registers again without a token.
  EXPECT_TRUE(registerSocial(""));
}

INSTANTIATE_TEST_SUITE_P(Stores, LiveClientTest, ::testing::Values(Store::Sqlite, Store::Postgresql), StoreParamName);

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
