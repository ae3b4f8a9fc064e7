// The scripted social login answers as the test sets and records every call.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeSocialLogin.h"

using namespace platform::services;
using fakes::Answer;

namespace {
// The login shares the clock's queue, so its answers wait for a Step. The log listens to all the
// outcomes used below, so a check on the whole list of types also catches an event that should not
// have been sent.
struct FakeSocial : ::testing::Test {
  services_test::ServiceClock clock;
  fakes::FakeSocialLogin social{clock.queue};
  services_test::EventLog log;
  void SetUp() override {
    log.Listen(
        social,
        {SocialLoginEvent::LOGGED_IN, SocialLoginEvent::LOGIN_CANCELLED, SocialLoginEvent::LOGIN_FAILED,
         SocialLoginEvent::LOGGED_OUT, SocialLoginEvent::PROFILE_LOADED, SocialLoginEvent::PROFILE_FAILED,
         SocialLoginEvent::FRIENDS_LOADED, SocialLoginEvent::FRIENDS_FAILED, SocialLoginEvent::REQUEST_DIALOG_FINISHED,
         SocialLoginEvent::REQUEST_DIALOG_CANCELLED, SocialLoginEvent::REQUEST_DIALOG_FAILED,
         SocialLoginEvent::GRAPH_LOADED, SocialLoginEvent::GRAPH_FAILED, SocialLoginEvent::SHARE_CLOSED});
  }
};
}  // namespace

TEST_F(FakeSocial, LoginOutcomesAsScripted) {
  // The text "cancelled" turns a failure into LOGIN_CANCELLED, while another text such as
  // "network" gives LOGIN_FAILED.
  social.script.Then("Login", Answer::Failure(std::string("cancelled")));
  social.script.Then("Login", Answer::Failure(std::string("network")));
  social.script.Then("Login", Answer::Success({}, 300));
  // The three calls take the three answers in order. The first two arrive at 0 ms and leave the
  // user logged out; the login state changes only when the third arrives at 300 ms.
  for (int i = 0; i < 3; ++i) social.Login("public_profile,user_friends");
  clock.Step(0);
  EXPECT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::LOGIN_CANCELLED, SocialLoginEvent::LOGIN_FAILED}));
  EXPECT_FALSE(social.IsLoggedIn());
  clock.Step(300);
  EXPECT_EQ(log.Types().back(), SocialLoginEvent::LOGGED_IN);
  EXPECT_TRUE(social.IsLoggedIn());
  EXPECT_EQ(social.script.CallsOf("Login")[0].args, (std::vector<std::string>{"public_profile,user_friends"}));
}

TEST_F(FakeSocial, FriendsDataAndFailure) {
  // A scripted list of users reaches the listener inside a SocialUsersAnswer, and a scripted
  // failure text becomes the message of a SocialError.
  social.script.Then("RequestFriends", Answer::Success(std::vector<SocialUser>{{"1", "Ann"}, {"2", "Bo"}}));
  social.script.Then("RequestFriends", Answer::Failure(std::string("expired")));
  social.RequestFriends();
  social.RequestFriends();
  clock.Step(0);
  ASSERT_EQ(log.Types(),
            (std::vector<std::string>{SocialLoginEvent::FRIENDS_LOADED, SocialLoginEvent::FRIENDS_FAILED}));
  EXPECT_EQ(log.ParamsAt<SocialUsersAnswer>(0).users.size(), 2u);
  EXPECT_EQ(log.ParamsAt<SocialError>(1).message, "expired");
}

TEST_F(FakeSocial, RequestDialogAndGraphAnswers) {
  social.script.Then("OpenGameRequestDialog", Answer::Success(std::vector<std::string>{"7", "8", "9"}));
  social.script.Then("OpenGameRequestDialog", Answer::Failure(std::string("cancelled")));
  // Graph requests are scripted by method and path together, so reading and deleting the same
  // object can have different answers. A call that gives no method counts as GET, as the first
  // request below shows.
  social.script.Then("GraphRequest GET 11", Answer::Success(std::string(R"({"id":"11"})")));
  social.script.Then("GraphRequest DELETE 11", Answer::Failure(std::string("gone")));
  social.OpenGameRequestDialog("m", "t", "join/5", "");
  social.OpenGameRequestDialog("m", "t", "join/5", "7");
  social.GraphRequest("11");
  social.GraphRequest("11", "DELETE");
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{SocialLoginEvent::REQUEST_DIALOG_FINISHED,
                                                   SocialLoginEvent::REQUEST_DIALOG_CANCELLED,
                                                   SocialLoginEvent::GRAPH_LOADED, SocialLoginEvent::GRAPH_FAILED}));
  // The log positions follow the order of the calls, since all four answers are due at once: 0 and
  // 1 are the dialogs, 2 and 3 the graph requests. The three scripted ids become the receivers of
  // the first dialog.
  EXPECT_EQ(log.ParamsAt<GameRequestResult>(0).to.size(), 3u);
  EXPECT_EQ(log.ParamsAt<GraphAnswer>(2).json, R"({"id":"11"})");
  EXPECT_EQ(log.ParamsAt<GraphAnswer>(3).method, "DELETE");
  // Index 1 is the second dialog call, recorded with its receiver although it was cancelled.
  EXPECT_EQ(social.script.CallsOf("OpenGameRequestDialog")[1].args,
            (std::vector<std::string>{"m", "t", "join/5", "7"}));
}

TEST_F(FakeSocial, SilenceSendsNothing) {
  // SetDefault gives the answer for calls that have no queued one, where Then adds an answer for a
  // single call. Silence stops the event but not the recording, so the call is still counted after
  // a minute without events.
  social.script.SetDefault("RequestProfile", Answer::Silence());
  social.RequestProfile();
  clock.Step(60000);
  EXPECT_TRUE(log.Events().empty());
  EXPECT_EQ(social.script.CountOf("RequestProfile"), 1u);
}
