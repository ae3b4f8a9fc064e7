// Local push: a lasting token, messages as banners while running, launch payload otherwise.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/core/RandomSource.h"
#include "platform/services/local/LocalPushService.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;
using local::LocalPushService;

namespace {
// The store is shared by all the services a test creates, so the token and any untapped messages
// carry over from one to the next, as they would between runs of the game.
struct LocalPush : ::testing::Test {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  services_test::HeadlessOverlay overlay{clock.queue};
  std::unique_ptr<LocalPushService> push;
  services_test::EventLog log;
  void SetUp() override { Restart(); }
  // The new service is left unstarted so that a test can change its switches first. The listeners
  // are already attached, so a launch payload sent after Start is not missed.
  void Restart() {
    push = std::make_unique<LocalPushService>(store, overlay.layer, clock.queue);
    log.Clear();
    log.Listen(*push,
               {PushEvent::TOKEN_REGISTERED, PushEvent::REGISTRATION_FAILED, PushEvent::RESUMED_FROM_NOTIFICATION});
  }
};
}  // namespace

TEST_F(LocalPush, RegistrationAnswersTheSameTokenEveryRun) {
  // Before Start a registration is dropped silently: neither the success nor the failure event
  // follows.
  push->RegisterForNotifications();  // not started: nothing
  clock.Step(0);
  EXPECT_TRUE(log.Events().empty());
  push->Start("sender", false, false);
  push->RegisterForNotifications();
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{PushEvent::TOKEN_REGISTERED}));
  auto token = log.ParamsAt<std::string>(0);
  // The token is 64 lowercase hex digits, which is 32 bytes.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The second run must find the token in the store; drawing a new one would change it.
  Restart();
  push->Start("sender", false, false);
  push->RegisterForNotifications();
  clock.Step(0);
  EXPECT_EQ(log.ParamsAt<std::string>(0), token);
}

TEST_F(LocalPush, ANewTokenIsDrawnFromTheOneRandomSource) {
  const auto tokenOfANewDevice = [this] {
    // Without the stored token the service behaves as on a new device and has to draw one.
    store.values.clear();
    Restart();
    push->Start("sender", false, false);
    push->RegisterForNotifications();
    clock.Step(0);
    return log.ParamsAt<std::string>(0);
  };
  platform::core::RandomSource::Seed(77);
  const std::string token = tokenOfANewDevice();
  // This draw continues the same random sequence, so it gives a different token. Seeding with 77
  // again brings back the first one, which holds only if the token depends on nothing but that
  // source.
  EXPECT_NE(tokenOfANewDevice(), token);
  platform::core::RandomSource::Seed(77);
  EXPECT_EQ(tokenOfANewDevice(), token);
}

TEST_F(LocalPush, NotificationsSwitchedOffFailRegistration) {
  // Set before Start and before registering, so the request is answered with a failure event that
  // carries error id 1.
  push->notificationsEnabled = false;
  push->Start("", false, false);
  push->RegisterForNotifications();
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{PushEvent::REGISTRATION_FAILED}));
  EXPECT_EQ(log.ParamsAt<PushError>(0).errorId, 1);
}

TEST_F(LocalPush, MessageWhileRunningIsABannerThatResumesWithThePayload) {
  push->Start("", false, false);
  std::string payload = R"({"title":"Inbox","message":"Bo invited you","extras":{"messageId":"12"}})";
  ASSERT_TRUE(push->Post(payload));
  ASSERT_NE(push->Banner(), nullptr);
  ASSERT_TRUE(services_test::Press(*overlay.parent, "banner"));
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{PushEvent::RESUMED_FROM_NOTIFICATION}));
  // The event hands over the payload text exactly as posted, not a version written out again from
  // the parsed JSON.
  EXPECT_EQ(log.ParamsAt<std::string>(0), payload);
  // A tapped message has been delivered, so it must not come back as the payload of the next
  // launch.
  EXPECT_TRUE(push->Pending().empty());
}

TEST_F(LocalPush, UntappedMessageIsTheNextLaunchPayload) {
  push->Start("", false, false);
  ASSERT_TRUE(push->Post(R"({"messageId":"1"})"));
  ASSERT_TRUE(push->Post(R"({"messageId":"2"})"));
  // The banner runs out without an event, and the message stays pending for the next start.
  clock.Step(4000);
  EXPECT_EQ(push->Banner(), nullptr);  // gone by itself
  EXPECT_TRUE(log.Events().empty());
  Restart();
  push->Start("", false, false);
  clock.Step(0);
  // Two messages were waiting but only the newest is delivered. The older one is discarded with
  // it, as the empty pending list shows.
  ASSERT_EQ(log.Types(), (std::vector<std::string>{PushEvent::RESUMED_FROM_NOTIFICATION}));
  EXPECT_EQ(log.ParamsAt<std::string>(0), R"({"messageId":"2"})");
  EXPECT_TRUE(push->Pending().empty());
}

TEST_F(LocalPush, PayloadsThatAreNotJsonObjectsAreRefused) {
  push->Start("", false, false);
  // The last two are valid JSON, an array and a string, but a message has to be an object.
  for (const char* bad : {"", "not json", "[1,2]", "\"text\""}) EXPECT_FALSE(push->Post(bad)) << bad;
  EXPECT_TRUE(push->Pending().empty());
}

// A payload comes from the network: hostile or cut-off text is refused, never thrown or kept.
TEST_F(LocalPush, OutsidePayloadsAreParsedWithinBounds) {
  // Puts the given number of arrays inside one object, so nested(2) is {"a":[[]]}.
  auto nested = [](int depth) {
    return "{\"a\":" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
  };
  struct Case {
    const char* what;
    std::string payload;
    bool accepted;
  };
  // The nesting limit lies between 100 and 300 levels, and 5000 checks that deep input is refused
  // without exhausting the stack. 1e400 is correct JSON but exceeds the largest double, about
  // 1.8e308. The bytes 0xff and 0xfe never occur in UTF-8.
  const Case cases[] = {
      {"nesting far deeper than any message", nested(5000), false},
      {"nesting just past the limit", nested(300), false},
      {"nesting within the limit", nested(100), true},
      {"a number beyond a double", R"({"messageId":1e400})", false},
      {"truncated text", R"({"title":"Spring is h)", false},
      {"truncated after a member", R"({"title":"Spring",)", false},
      {"bytes that are not UTF-8", "{\"title\":\"\xff\xfe\"}", false},
  };
  push->Start("", false, false);
  // Follows how many payloads should be pending, so each refusal is also shown to leave nothing
  // behind. Only the 100-level case raises it, to 1.
  std::size_t kept = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(push->Post(c.payload), c.accepted) << c.what;
    if (c.accepted) ++kept;
    EXPECT_EQ(push->Pending().size(), kept) << c.what;
  }
  // The refusals must not affect later messages: a good one is still accepted and goes to the end
  // of the pending list.
  EXPECT_TRUE(push->Post(R"({"messageId":"after"})"));
  EXPECT_EQ(push->Pending().back(), R"({"messageId":"after"})");
}
