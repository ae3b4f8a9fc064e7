// The game's side of the social network, push, local notifications, the rate prompt and the
// launch from a game request, over the scripted platform services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LocalFixture.h"
#include "support/services/FakeLocalNotifications.h"
#include "support/services/FakePushService.h"
#include "support/services/FakeSocialLogin.h"
#include "support/services/MockRatePrompt.h"
#include "vodurozarorezi/hedgewick/app/local/LocalFacebookLaunch.h"
#include "vodurozarorezi/hedgewick/app/local/LocalNotificationsManager.h"
#include "vodurozarorezi/hedgewick/app/local/LocalPushManager.h"
#include "vodurozarorezi/hedgewick/app/local/LocalRateApp.h"
#include "vodurozarorezi/hedgewick/app/local/LocalSocialManager.h"

namespace local_test {
namespace {

namespace loc = vodurozarorezi::hedgewick::app::local;
using platform::services::SocialUser;
using platform::services::fakes::Answer;

// Runs the managers for social login, push, local notifications, the rate prompt and game-request
// launches, each built on a fake or mock of its platform service. The fakes count the calls they
// get and give scripted answers through the fixture's queue, so a test calls a manager, runs the
// clock and then compares events and call counts. The counts matter as much as the events, because
// many of the rules are about calls that must not reach the platform.
class LocalServicesTest : public LocalFixture {
 protected:
  // Subscribes and returns a copy of the list as it is at that moment. Later events reach only the
  // member, so the tests read heard itself.
  std::vector<std::string> Heard(platform::core::EventDispatcher& from, const std::vector<std::string>& types) {
    for (const auto& type : types)
      from.AddEventListener(type, [this](platform::core::Event& e) { heard.push_back(e.type); });
    return heard;
  }
  std::vector<std::string> heard;
};

TEST_F(LocalServicesTest, TheSocialManagerReportsALoginOnceTheProfileIsIn) {
  platform::services::fakes::FakeSocialLogin login(queue);
  loc::LocalSocialManager social(login);
  Heard(social, {"logged_in", "logged_out", "login_failed", "friends_list_success"});
  social.LoginToFacebook("public_profile");
  EXPECT_EQ(login.script.CountOf("Login"), 0u) << "nothing before Init";
  social.Init("app-id");
  EXPECT_EQ(login.script.CallsOf("Start")[0].args[0], "app-id");

  // This answer is used up by the next Login. The one after it has no script and takes the fake's
  // default, which lets the login through.
  login.script.Then("Login", Answer::Failure(std::string("cancelled")));
  social.LoginToFacebook("public_profile");
  Run(10);
  EXPECT_TRUE(heard.empty()) << "a cancelled login sends nothing";

  // The login alone is not reported: the user id and name come from this second answer, and
  // "logged_in" waits for it.
  login.script.Then("RequestProfile", Answer::Success(std::vector<SocialUser>{{"77", "Ann"}}));
  social.LoginToFacebook("public_profile");
  Run(20);
  EXPECT_EQ(heard, std::vector<std::string>{"logged_in"});
  EXPECT_EQ(social.FacebookUserId(), "77");
  EXPECT_EQ(social.FacebookName(), "Ann");
  social.LoginToFacebook("public_profile");
  // The two are the cancelled login and the successful one. The calls made before Init and while
  // authenticated add nothing.
  EXPECT_EQ(login.script.CountOf("Login"), 2u) << "no login while authenticated";

  login.script.Then("RequestFriends", Answer::Success(std::vector<SocialUser>{{"8", "Bo"}}));
  // Both requests are made before the clock moves, and the friends answer must still be reported
  // ahead of the logout.
  social.GetFriendsList();
  social.LogoutFromFacebook();
  Run(20);
  EXPECT_EQ(heard, (std::vector<std::string>{"logged_in", "friends_list_success", "logged_out"}));
  EXPECT_EQ(social.FacebookUserId(), "");
}

TEST_F(LocalServicesTest, AFailedProfileFetchAfterALoginIsALoginFailure) {
  platform::services::fakes::FakeSocialLogin login(queue);
  loc::LocalSocialManager social(login);
  Heard(social, {"logged_in", "login_failed"});
  social.Init("app-id");
  // The login itself goes through and only the fetch after it fails. As "logged_in" is held back
  // until the profile is in, the listener hears a single "login_failed" and no success to take
  // back.
  login.script.Then("RequestProfile", Answer::Failure(std::string("network")));
  social.LoginToFacebook("public_profile");
  Run(20);
  EXPECT_EQ(heard, std::vector<std::string>{"login_failed"});
}

TEST_F(LocalServicesTest, PushStartsOnceAndCompletesWithACleanToken) {
  platform::services::fakes::FakePushService push(queue);
  loc::LocalPushManager manager(push);
  Heard(manager, {"complete"});
  manager.RegisterNotifications();
  EXPECT_EQ(push.script.CountOf("RegisterForNotifications"), 0u) << "registration needs the start";
  // The token must lose its angle brackets and the space inside, so "<ab cd>" is kept as "abcd".
  push.script.Then("RegisterForNotifications", Answer::Success(std::string("<ab cd>")));
  // Start and registration are each asked for twice from here on, yet the platform must see one of
  // each. The registration count also takes in the early call above.
  manager.InitPushService("sender");
  manager.InitPushService("sender");
  manager.RegisterNotifications();
  manager.RegisterNotifications();
  Run(10);
  EXPECT_EQ(push.script.CountOf("Start"), 1u);
  EXPECT_EQ(push.script.CountOf("RegisterForNotifications"), 1u);
  EXPECT_EQ(manager.TokenId(), "abcd");
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});

  platform::services::fakes::FakePushService off(queue);
  off.available = false;
  loc::LocalPushManager switchedOff(off);
  // The first manager wrote to the same list, so its "complete" has to go before this one is
  // checked.
  heard.clear();
  Heard(switchedOff, {"complete"});
  // The clock isn't run before the check, so the event has to be sent inside this call.
  switchedOff.InitPushService("sender");
  EXPECT_EQ(heard, std::vector<std::string>{"complete"}) << "at once where push is switched off";
  EXPECT_EQ(off.script.CountOf("Start"), 0u);
}

TEST_F(LocalServicesTest, LocalNotificationsNeedASupportedRegisteredDevice) {
  platform::services::fakes::FakeLocalNotifications platformNotifications(queue);
  loc::LocalNotificationsManager notifications(platformNotifications);
  // The delay is given in milliseconds and handed on in seconds: 288000000 / 1000 = 288000.
  notifications.RegisterLocalNotification(2, 288000000.0, "T", "M");
  ASSERT_EQ(platformNotifications.scheduled.count(2), 1u);
  EXPECT_DOUBLE_EQ(platformNotifications.scheduled[2].fireTimeSeconds, 288000.0);
  // The Cancel is sent although nothing was scheduled under id 2 before, so replacing needs no
  // lookup first.
  EXPECT_EQ(platformNotifications.script.CountOf("Cancel"), 1u) << "an earlier one of that id is replaced";
  platformNotifications.registered = false;
  notifications.RegisterLocalNotification(3, 1000, "T", "M");
  EXPECT_EQ(platformNotifications.scheduled.count(3), 0u);
}

TEST_F(LocalServicesTest, TheRatePromptIsCreatedWithItsRulesAndShowsOnlyWhenDue) {
  using ::testing::_;
  using ::testing::AllOf;
  using ::testing::Field;
  using ::testing::Return;
  ::testing::NiceMock<platform::services::fakes::MockRatePrompt> prompt;
  // A NiceMock lets calls without an expectation pass quietly, so each block below names just the
  // calls it is about.
  loc::LocalRateApp rate(prompt);
  // Expectations must be set before the call they describe. The rules ask for a prompt from the
  // second launch on, with no wait in days or events, and a reminder after one day.
  EXPECT_CALL(prompt,
              Create("store-id", Field(&platform::services::RatePromptTexts::title, "Title"),
                     AllOf(Field(&platform::services::RatePromptRules::daysUntilPrompt, 0),  // days until the prompt
                           Field(&platform::services::RatePromptRules::launchesUntilPrompt, 2),
                           Field(&platform::services::RatePromptRules::eventsUntilPrompt, 0),
                           Field(&platform::services::RatePromptRules::daysBeforeReminding, 1))));
  EXPECT_CALL(prompt, SetAutoPrompt(false));
  rate.Init("store-id", {"Title", "Text", "Rate", "Later", "Never"});
  rate.SetAutoPrompt(false);
  ::testing::Mock::VerifyAndClearExpectations(&prompt);
  struct Case {
    bool conditionsMet, rated;
    int shown;
  };
  // Show needs the conditions met and the current version not yet rated. Conditions unmet gives 0
  // calls, met but rated gives 0, and met and unrated gives 1.
  for (const Case& c : {Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
    ON_CALL(prompt, ConditionsMet()).WillByDefault(Return(c.conditionsMet));
    ON_CALL(prompt, CurrentVersionRated()).WillByDefault(Return(c.rated));
    // The expectation is verified and cleared at the end of each turn, so one case's count can't
    // satisfy or break the next.
    EXPECT_CALL(prompt, Show(_)).Times(c.shown);
    rate.ShowRateApp();
    ::testing::Mock::VerifyAndClearExpectations(&prompt);
  }
  // Clearing expectations leaves the ON_CALL defaults in place, so the prompt is still due as in
  // the last case, and the missing support is the only thing that holds the calls back.
  ON_CALL(prompt, IsSupported()).WillByDefault(Return(false));
  EXPECT_CALL(prompt, IncrementEventCount()).Times(0);  // nothing where there is no rating prompt
  EXPECT_CALL(prompt, Show(_)).Times(0);
  rate.IncrementEventCount();
}

TEST_F(LocalServicesTest, ALaunchFromGameRequestsReportsTheirShareLinks) {
  struct Case {
    const char* arguments;
    std::set<std::string> ids;
  };
  // "5%2C6" is decoded to "5,6" before the split. A piece that isn't a plain id is dropped whole
  // and not trimmed, so "8;rm" doesn't yield 8 and only 7 is left of that list.
  for (const Case& c : {Case{"request_ids=12,34&ref=notif", {"12", "34"}}, Case{"x=1&request_ids=5%2C6", {"5", "6"}},
                        Case{"request_ids=7,../x,8;rm", {"7"}}, Case{"ref=bookmark", {}}})
    EXPECT_EQ(loc::LocalFacebookLaunch::RequestIds(c.arguments), c.ids) << c.arguments;

  platform::services::fakes::FakeSocialLogin login(queue);
  loc::LocalSocialManager social(login);
  loc::LocalFacebookLaunch launch(login, social);
  std::vector<std::string> invites;
  launch.AddEventListener("facebook_game_invite",
                          [&](platform::core::Event& e) { invites.push_back(*e.Params<std::string>()); });
  login.script.Then("GraphRequest GET 12", Answer::Success(std::string(R"({"id":"12","data":"http://h/join/r9"})")));
  // An answer that can't be parsed costs only its own request: the link from request 12 must still
  // arrive.
  login.script.Then("GraphRequest GET 34", Answer::Success(std::string("not json")));
  launch.ProccessFacebookArgs("request_ids=12,34");
  Run(10);
  EXPECT_EQ(invites, std::vector<std::string>{"http://h/join/r9"});
}

}  // namespace
}  // namespace local_test
