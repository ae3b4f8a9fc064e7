// Push registration, local notifications by id and the rate prompt over the scripted platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/services/FakeLocalNotifications.h"
#include "support/services/FakePushService.h"
#include "support/services/MockRatePrompt.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/social/LocalNotificationsManager.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationEvent.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationManager.h"
#include "vodurozarorezi/hedgewick/social/RateAppManager.h"

namespace {

namespace social = vodurozarorezi::hedgewick::social;
using platform::services::PushError;
using platform::services::fakes::Answer;
using social::PushNotificationManager;
using ::testing::_;
using ::testing::Return;

// Connects the static push manager to a scripted push service and keeps a log of the events it
// sends. The clock and the queue that deliver the scripted answers come from the base fixture.
class NotificationsTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  NotificationsTest() {
    // The manager is static, so a start, token or listener from an earlier test has to be dropped
    // before this one adds its own.
    PushNotificationManager::Reset();
    PushNotificationManager::SetExtension(push);
    for (const auto& type :
         {PushNotificationManager::COMPLETE, social::PushNotificationEvent::RESUMED_FROM_NOTIFICATION})
      PushNotificationManager::addEventListener(type, [this](platform::core::Event& e) {
        // Gives null when the event carries no string. The log then holds the bare type, as in
        // "complete"; otherwise the payload follows after a space.
        const auto* payload = e.Params<std::string>();
        heard.push_back(e.type + (payload ? " " + *payload : ""));
      });
  }
  // The listeners capture this fixture, so they must not outlive it in the static manager. The
  // other two managers are cleared here because some tests hand them a fake.
  ~NotificationsTest() override {
    PushNotificationManager::Reset();
    social::LocalNotificationsManager::SetExtension(nullptr);
    social::RateAppManager::Reset();
  }
  // Built before the constructor body runs, so it is ready to be handed to the manager there.
  std::shared_ptr<platform::services::fakes::FakePushService> push =
      std::make_shared<platform::services::fakes::FakePushService>(queue);
  std::vector<std::string> heard;
};

TEST_F(NotificationsTest, PushStartsOnceAndKeepsACleanToken) {
  PushNotificationManager::InitPushService("sender");
  PushNotificationManager::InitPushService("sender");
  EXPECT_EQ(push->script.CountOf("Start"), 1u);
  EXPECT_TRUE(heard.empty()) << "no complete from a second start";
  // The answer has to be scripted before the request is made.
  push->script.Then("RegisterForNotifications", Answer::Success(std::string("<ab12 cd34> <ef56>")));
  PushNotificationManager::RegisterNotifications();
  PushNotificationManager::RegisterNotifications();
  // The answer arrives through the queue, so the token and the "complete" event appear after this
  // run and not inside the call above.
  Run(10);
  EXPECT_EQ(push->script.CountOf("RegisterForNotifications"), 1u);
  // Angle brackets and spaces are stripped and the groups joined: "<ab12 cd34> <ef56>" becomes
  // "ab12cd34ef56".
  EXPECT_EQ(PushNotificationManager::TokenId(), "ab12cd34ef56");
  EXPECT_TRUE(PushNotificationManager::UserRegistered());
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
}

TEST_F(NotificationsTest, AFailedRegistrationOrAnEmptyTokenKeepsTheStoredToken) {
  PushNotificationManager::InitPushService("sender");
  push->script.Then("RegisterForNotifications", Answer::Success(std::string("token-1")));
  PushNotificationManager::RegisterNotifications();
  Run(10);
  // The platform reports a failure, then a "token" that cleans to nothing.
  push->DispatchEventWith(platform::services::PushEvent::REGISTRATION_FAILED, false, PushError{3, "denied"});
  // Stripping leaves an empty string, which must not overwrite "token-1".
  push->DispatchEventWith(platform::services::PushEvent::TOKEN_REGISTERED, false, std::string("< >"));
  EXPECT_EQ(PushNotificationManager::TokenId(), "token-1");
  // One "complete" for each outcome: the success, the failure and the empty token. A caller
  // waiting on it is released even when registration fails.
  EXPECT_EQ(heard, (std::vector<std::string>{"complete", "complete", "complete"}));
}

TEST_F(NotificationsTest, PushUnsupportedCompletesAtOnceAndARegisterBeforeTheStartBlocksTheRun) {
  push->available = false;
  // Asked too early, this does not reach the platform, yet it uses up the one request allowed per
  // run, so the later call after a good start is ignored too.
  PushNotificationManager::RegisterNotifications();
  // With push unavailable there is no answer to wait for, so "complete" is sent inside this call.
  // It does not count as started, which lets the second call try again.
  PushNotificationManager::InitPushService("sender");
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  push->available = true;
  PushNotificationManager::InitPushService("sender");
  EXPECT_EQ(push->script.CountOf("Start"), 1u) << "a later call tries again";
  PushNotificationManager::RegisterNotifications();
  EXPECT_EQ(push->script.CountOf("RegisterForNotifications"), 0u) << "asked before the start: never in this run";
}

TEST_F(NotificationsTest, ALaunchPayloadPassesOnlyAsABoundedJsonObject) {
  PushNotificationManager::InitPushService("");
  push->ResumeFromNotification("{\"extras\":{\"messageId\":\"42\"}}");
  push->ResumeFromNotification("not json");
  push->ResumeFromNotification("[1,2]");
  // Valid JSON that fails on length alone: the filler already has the maximum length and the
  // wrapping adds 8 characters.
  push->ResumeFromNotification("{\"a\":\"" + std::string(PushNotificationManager::MAX_PAYLOAD_LENGTH, 'x') + "\"}");
  Run(10);
  // One of the four payloads gets through, with its text unchanged. The others fail as not JSON,
  // as an array and as too long.
  EXPECT_EQ(heard, std::vector<std::string>{"resumed_from_notifcation {\"extras\":{\"messageId\":\"42\"}}"});
}

TEST_F(NotificationsTest, LocalNotificationsAreScheduledReplacedAndCancelledById) {
  auto notifications = std::make_shared<platform::services::fakes::FakeLocalNotifications>(queue);
  social::LocalNotificationsManager::SetExtension(notifications);
  social::LocalNotificationsManager::RegisterLocalNotification(10, 86400000, "Gift", "Come back");
  social::LocalNotificationsManager::RegisterLocalNotification(10, 172800000, "Gift", "Come back now");
  ASSERT_EQ(notifications->scheduled.size(), 1u) << "the same id replaces";
  // Times go in as milliseconds and reach the platform as seconds: 172800000 becomes 172800, the
  // value of the second call.
  EXPECT_EQ(notifications->scheduled[10].fireTimeSeconds, 172800);
  EXPECT_EQ(notifications->scheduled[10].message, "Come back now");
  EXPECT_EQ(notifications->scheduled[10].numericOption, 1);
  social::LocalNotificationsManager::RemoveLocalNotification(10);
  EXPECT_TRUE(notifications->scheduled.empty());
  notifications->registered = false;
  social::LocalNotificationsManager::RegisterLocalNotification(2, 1000, "t", "m");
  EXPECT_TRUE(notifications->scheduled.empty()) << "not registered: nothing scheduled";
  social::LocalNotificationsManager::RemoveLocalNotification(2);
  // The two removals account for two of the cancels; the other two come from registering, which
  // clears the id before scheduling it again.
  EXPECT_EQ(notifications->script.CountOf("Cancel"), 4u) << "cancelling still goes to the platform";
}

TEST_F(NotificationsTest, TheRatePromptCountsAndShowsOnlyWhenDueAndNotRated) {
  auto prompt = std::make_shared<::testing::NiceMock<platform::services::fakes::MockRatePrompt>>();
  social::RateAppManager::SetExtension(prompt);
  // Set before Init, which is where Create is called. The launch and day rules are supplied by the
  // manager, since Init takes nothing but the id and the texts.
  EXPECT_CALL(*prompt, Create("store-id", _, _)).WillOnce([](auto&, const auto& texts, const auto& rules) {
    EXPECT_EQ(texts.title, "Rate");
    EXPECT_EQ(texts.neverLabel, "Never");
    EXPECT_EQ(rules.launchesUntilPrompt, 2);
    EXPECT_EQ(rules.daysBeforeReminding, 1);
  });
  EXPECT_CALL(*prompt, SetAutoPrompt(false));
  EXPECT_CALL(*prompt, IncrementEventCount()).Times(2);
  social::RateAppManager::Init("store-id", "Rate", "Text", "Now", "Later", "Never");
  social::RateAppManager::SetAutoPrompt(false);
  social::RateAppManager::IncrementEventCount();
  social::RateAppManager::IncrementEventCount();
  // Three calls take three paths. The first stops because the conditions are not met, so the rated
  // check is skipped. The second is due but already rated. The third is due and not rated, and
  // shows the prompt.
  EXPECT_CALL(*prompt, ConditionsMet()).WillOnce(Return(false)).WillRepeatedly(Return(true));
  // Two answers for three calls: asking for the rating before the conditions would use up a third
  // and fail the test.
  EXPECT_CALL(*prompt, CurrentVersionRated()).WillOnce(Return(true)).WillOnce(Return(false));
  EXPECT_CALL(*prompt, Show(_)).Times(1);
  for (int i = 0; i < 3; ++i) social::RateAppManager::ShowRateApp();
}

}  // namespace
