// The local social login: the sheet, identities as friends, requests delivered to the identity
// they name, and the session kept between runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServiceTestHelpers.h"
#include "harness/Harness.h"
#include "platform/codec/SignedToken.h"
#include "platform/core/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/services/local/LocalSocialLogin.h"
#include "platform/services/local/detail/LoginSheet.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;
using local::LocalSocialLogin;

namespace {
// Runs the local social login over an in-memory store and a headless overlay, pressing the panels'
// buttons by name. Each test starts with Ann and Bo stored and a login already started; the calls
// queue their answers, and the log sees them once the clock is stepped and the queue polled. The
// store outlives the login object, so Restart stands for a new run of the app over the same saved
// data. Member order matters: the clock with its queue, the store and the overlay are declared
// before the login that uses them, so they are destroyed after it.
struct LocalSocial : ::testing::Test {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  services_test::HeadlessOverlay overlay{clock.queue};
  std::unique_ptr<LocalSocialLogin> social;
  services_test::EventLog log;
  std::string ann, bo;

  void SetUp() override {
    ann = local::LocalIdentities(store).Create("Ann")->id;
    bo = local::LocalIdentities(store).Create("Bo")->id;
    Restart();
  }
  // Replaces the login with a new one over the same store. The log is emptied of the previous
  // object's events and attached before Start, so that an event sent while starting would be
  // recorded too.
  void Restart() {
    social = std::make_unique<LocalSocialLogin>(store, overlay.layer, clock.queue);
    log.Clear();
    log.Listen(
        *social,
        {SocialLoginEvent::LOGGED_IN, SocialLoginEvent::LOGIN_CANCELLED, SocialLoginEvent::LOGIN_FAILED,
         SocialLoginEvent::LOGGED_OUT, SocialLoginEvent::PROFILE_LOADED, SocialLoginEvent::PROFILE_FAILED,
         SocialLoginEvent::FRIENDS_LOADED, SocialLoginEvent::FRIENDS_FAILED, SocialLoginEvent::REQUEST_DIALOG_FINISHED,
         SocialLoginEvent::REQUEST_DIALOG_CANCELLED, SocialLoginEvent::REQUEST_DIALOG_FAILED,
         SocialLoginEvent::GRAPH_LOADED, SocialLoginEvent::GRAPH_FAILED, SocialLoginEvent::SHARE_CLOSED});
    social->Start("app-id");
  }
  // Logs in through the sheet. The buttons are numbered in the order the identities were created,
  // so identity0 is Ann and identity1 is Bo. The zero step delivers LOGGED_IN, which takes
  // position 0 in a freshly cleared log. A failed ASSERT here leaves only this helper, not the
  // test that called it.
  void LoginAs(const std::string& button) {
    social->Login("public_profile,user_friends");
    ASSERT_TRUE(services_test::Press(*overlay.parent, button));
    clock.Step(0);
  }
};
}  // namespace

TEST_F(LocalSocial, LoginOnTheSheetThenFriendsAreTheOtherIdentities) {
  social->Login("public_profile,user_friends");
  ASSERT_NE(services_test::FindByName(*overlay.parent, "login_sheet"), nullptr);
  clock.Step(0);
  EXPECT_TRUE(log.Events().empty());  // waits for the player
  ASSERT_TRUE(services_test::Press(*overlay.parent, "identity0"));
  clock.Step(0);
  EXPECT_EQ(services_test::FindByName(*overlay.parent, "login_sheet"), nullptr);
  EXPECT_TRUE(social->IsLoggedIn());
  social->RequestProfile();
  social->RequestFriends();
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGGED_IN, SocialLoginEvent::PROFILE_LOADED,
                                                   SocialLoginEvent::FRIENDS_LOADED}));
  // Index 0 is LOGGED_IN, so the profile answer is at 1 and the friends answer at 2. Both carry a
  // list of users: the profile holds just the player, and the friends list leaves the player out.
  EXPECT_EQ(log.ParamsAt<SocialUsersAnswer>(1).users, (std::vector<SocialUser>{{ann, "Ann"}}));
  EXPECT_EQ(log.ParamsAt<SocialUsersAnswer>(2).users, (std::vector<SocialUser>{{bo, "Bo"}}));
}

TEST_F(LocalSocial, TheAccessTokenProvesTheLoggedInIdentityToWhoSharesTheKey) {
  EXPECT_EQ(social->AccessToken(), "");
  LoginAs("identity1");
  const std::string token = social->AccessToken();
  // The manual clock has not moved since the token was requested, so this date plus the full
  // lifetime is already too late for the token: it has expired once the lifetime is reached, not
  // only after it.
  const double now = platform::core::Clock::Current().DateMs();
  auto claims = platform::codec::SignedToken::Verify(token, HW_SOCIAL_TOKEN_KEY, now);
  ASSERT_TRUE(claims) << claims.Error().message;
  EXPECT_EQ(claims.Value().subject, bo);
  EXPECT_FALSE(platform::codec::SignedToken::Verify(token, "another key", now));
  EXPECT_FALSE(
      platform::codec::SignedToken::Verify(token, HW_SOCIAL_TOKEN_KEY, now + LocalSocialLogin::TOKEN_LIFETIME_MS));
  // The token follows the session: it is an empty string before the login and again as soon as
  // Logout returns, without a poll.
  social->Logout();
  EXPECT_EQ(social->AccessToken(), "");
}

TEST_F(LocalSocial, TypedNameBecomesANewIdentity) {
  social->Login("public_profile");
  // The two leading blanks and the control character 0x01 are refused while typing, so the name
  // that reaches the store is "Cy".
  for (char c : std::string("  Cy")) social->Sheet()->Type(c);
  social->Sheet()->Type('\x01');
  ASSERT_TRUE(services_test::Press(*overlay.parent, "create"));
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGGED_IN}));
  auto all = social->Identities().All();
  // Ann and Bo were created by the fixture, so the new identity is the third and is found at index
  // 2.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].name, "Cy");
  social->RequestProfile();
  clock.Step(0);
  EXPECT_EQ(log.ParamsAt<SocialUsersAnswer>(1).users[0].name, "Cy");
}

TEST_F(LocalSocial, CancelAndLoginBeforeStartAndLogoutWhenLoggedOut) {
  social->Login("public_profile");
  ASSERT_TRUE(services_test::Press(*overlay.parent, "cancel"));
  social->Logout();  // not logged in: nothing
  clock.Step(0);
  // The cancellation stands alone in the log, which shows that the Logout without a session sent
  // no LOGGED_OUT.
  EXPECT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGIN_CANCELLED}));
  // This login is never started. It needs a log of its own because the fixture's log listens to
  // the fixture's login, and its failure also arrives through the queue, at the next poll.
  LocalSocialLogin unstarted(store, overlay.layer, clock.queue);
  services_test::EventLog other;
  other.Listen(unstarted, {SocialLoginEvent::LOGIN_FAILED});
  unstarted.Login("public_profile");
  clock.Step(0);
  EXPECT_EQ(other.Types(), (std::vector<std::string>{SocialLoginEvent::LOGIN_FAILED}));
}

TEST_F(LocalSocial, SessionSurvivesARestartUntilLogout) {
  LoginAs("identity1");
  Restart();
  EXPECT_TRUE(social->IsLoggedIn());
  social->Logout();
  clock.Step(0);
  // Restart cleared the log and restoring the session sends no LOGGED_IN, so the logout is the
  // sole event.
  EXPECT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGGED_OUT}));
  // Logout must also remove the saved session; otherwise this new start would find Bo logged in
  // again.
  Restart();
  EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(LocalSocial, RequestReachesOnlyTheNamedIdentityAndIsConsumedOnce) {
  LoginAs("identity0");  // Ann
  // With a recipient named there is nothing to pick, so the dialog finishes at the next poll
  // without a button press.
  social->OpenGameRequestDialog("Join me", "Invite", "join/42", bo);
  clock.Step(0);
  ASSERT_EQ(log.Types().back(), SocialLoginEvent::REQUEST_DIALOG_FINISHED);
  EXPECT_EQ(log.ParamsAt<GameRequestResult>(1).to, (std::vector<std::string>{bo}));
  auto ids = social->PendingRequestIds(bo);
  ASSERT_EQ(ids.size(), 1u);
  social->GraphRequest(ids[0]);  // Ann may not read Bo's request
  clock.Step(0);
  EXPECT_EQ(log.Types().back(), SocialLoginEvent::GRAPH_FAILED);

  social->Logout();
  LoginAs("identity1");  // Bo
  // Drops the events of both logins so that the answers below are counted from 0.
  log.Clear();
  social->GraphRequest(ids[0]);
  // DELETE consumes the request and still answers GRAPH_LOADED. The read before it succeeds and
  // the same read after it fails, and the three answers arrive in the order of the calls.
  social->GraphRequest(ids[0], "DELETE");
  social->GraphRequest(ids[0]);
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::GRAPH_LOADED, SocialLoginEvent::GRAPH_LOADED,
                                                   SocialLoginEvent::GRAPH_FAILED}));
  auto reply = nlohmann::json::parse(log.ParamsAt<GraphAnswer>(0).json);
  EXPECT_EQ(reply["id"], ids[0]);
  EXPECT_EQ(reply["data"], "join/42");
  // The steps so far were all of 0 ms, so the request bears the manual clock's starting date,
  // written with an explicit UTC offset.
  EXPECT_EQ(reply["created_time"], "2026-01-01T00:00:00+00:00");
  EXPECT_EQ(reply["from"]["name"], "Ann");
  EXPECT_TRUE(social->PendingRequestIds(bo).empty());
}

TEST_F(LocalSocial, RequestDialogWithoutRecipientLetsThePlayerPick) {
  LoginAs("identity0");
  social->OpenGameRequestDialog("Join me", "Invite a friend", "join/7", "");
  // The picker offers the other identities. Ann is logged in, so the first and only item is Bo.
  ASSERT_TRUE(services_test::Press(*overlay.parent, "item0"));
  clock.Step(0);
  EXPECT_EQ(log.Types().back(), SocialLoginEvent::REQUEST_DIALOG_FINISHED);
  EXPECT_EQ(social->PendingRequestIds(bo).size(), 1u);
  social->OpenGameRequestDialog("Join me", "Invite a friend", "join/7", "");
  ASSERT_TRUE(services_test::Press(*overlay.parent, "cancel"));
  // No stored identity has this id, so the request fails instead of being kept for an unknown
  // recipient.
  social->OpenGameRequestDialog("m", "t", "d", "999999");
  clock.Step(0);
  auto types = log.Types();
  // The cancelled dialog and the failed one are answered in the same poll, which makes them the
  // last two events, in call order.
  EXPECT_EQ(types[types.size() - 2], SocialLoginEvent::REQUEST_DIALOG_CANCELLED);
  EXPECT_EQ(types.back(), SocialLoginEvent::REQUEST_DIALOG_FAILED);
}

TEST_F(LocalSocial, ShareIsRecordedWhenConfirmed) {
  LoginAs("identity0");
  social->Share("My house", "Look at it");
  // In the share dialog button0 confirms and button1 declines.
  ASSERT_TRUE(services_test::Press(*overlay.parent, "button0"));
  social->Share("Again", "no");
  clock.Step(0);
  ASSERT_TRUE(services_test::Press(*overlay.parent, "button1"));
  clock.Step(0);
  EXPECT_EQ(log.Types().back(), SocialLoginEvent::SHARE_CLOSED);
  auto shares = nlohmann::json::parse(*store.Read(LocalSocialLogin::SHARES_KEY));
  // The stored list is what tells a confirmed share from a declined one: of the two shares only
  // the first was written.
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["title"], "My house");
}

TEST(LocalSocialLoginKeys, NameTypedOnTheKeyboardLogsIn) {
  harness::Harness h;
  // Real key events need a running application, so the test is skipped where none can be created.
  if (!h.Ready()) GTEST_SKIP() << "no application";
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  AnswerQueue queue;
  MemoryServiceStore store;
  services_test::HeadlessOverlay overlay(queue);
  LocalSocialLogin social(store, overlay.layer, queue);
  services_test::EventLog log;
  log.Listen(social, {SocialLoginEvent::LOGGED_IN});
  social.Start("app");
  social.Login("public_profile");
  // Code 8 is backspace and 13 is enter: "evx" loses its x, gains an e and becomes "eve", and
  // enter then creates that identity and logs it in.
  for (int key : std::vector<int>{'e', 'v', 'x', 8, 'e', 13}) h.Key(key);
  h.Step(1, 16);
  // No ServiceClock is used here, so the test has to poll its own queue before LOGGED_IN can
  // arrive.
  queue.Poll();
  EXPECT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGGED_IN}));
  ASSERT_EQ(social.Identities().All().size(), 1u);
  EXPECT_EQ(social.Identities().All()[0].name, "eve");
  h.Key('z');  // the sheet is gone: keys no longer reach it
  h.Step(1, 16);
  EXPECT_EQ(social.Sheet(), nullptr);
  // The device profile is global and would otherwise carry over into later tests.
  platform::runtime::Device::ResetToDefaults();
}
