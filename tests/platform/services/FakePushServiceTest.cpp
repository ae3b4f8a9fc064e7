// The scripted push facility: token, failure and the resume notice.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakePushService.h"

using namespace platform::services;
using fakes::Answer;

TEST(FakePushService, RegistrationAnswersTokenOrFailure) {
  services_test::ServiceClock clock;
  fakes::FakePushService push(clock.queue);
  services_test::EventLog log;
  log.Listen(push, {PushEvent::TOKEN_REGISTERED, PushEvent::REGISTRATION_FAILED, PushEvent::RESUMED_FROM_NOTIFICATION});
  // The two registrations take these answers in turn, a text as the token and a PushError as the
  // failure, and each event carries its data unchanged.
  push.script.Then("RegisterForNotifications", Answer::Success(std::string("<ab cd>")));
  push.script.Then("RegisterForNotifications", Answer::Failure(PushError{3, "denied"}));
  push.Start("sender", false, false);
  push.RegisterForNotifications();
  push.RegisterForNotifications();
  // The resume notice is not an answer to a call but is sent by the test itself. It is due at 50
  // ms, so the step of 0 delivers only the two registration events.
  push.ResumeFromNotification(R"({"extras":{"messageId":"5"}})", 50);
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{PushEvent::TOKEN_REGISTERED, PushEvent::REGISTRATION_FAILED}));
  EXPECT_EQ(log.ParamsAt<std::string>(0), "<ab cd>");
  EXPECT_EQ(log.ParamsAt<PushError>(1).errorId, 3);
  clock.Step(50);
  ASSERT_EQ(log.Types().size(), 3u);
  EXPECT_EQ(log.ParamsAt<std::string>(2), R"({"extras":{"messageId":"5"}})");
  // The two flags are recorded as the words true or false.
  EXPECT_EQ(push.script.CallsOf("Start")[0].args, (std::vector<std::string>{"sender", "false", "false"}));
}
