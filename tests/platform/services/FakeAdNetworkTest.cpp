// The scripted ad network: start, loads, and plays that start and end as the test sets.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeAdNetwork.h"

using namespace platform::services;
using fakes::Answer;

namespace {
// The ad network posts its answers to the clock's queue, so the clock is declared first and
// nothing arrives until a test calls Step. The log listens from SetUp on and keeps the events in
// order of arrival.
struct FakeAds : ::testing::Test {
  services_test::ServiceClock clock;
  fakes::FakeAdNetwork ads{clock.queue};
  services_test::EventLog log;
  void SetUp() override {
    log.Listen(ads, {AdNetworkEvent::LOADED, AdNetworkEvent::LOAD_FAILED, AdNetworkEvent::STARTED,
                     AdNetworkEvent::FINISHED, AdNetworkEvent::HIDDEN});
  }
};
}  // namespace

TEST_F(FakeAds, StartAsSet) {
  ads.startSucceeds = false;
  EXPECT_FALSE(ads.Start("key", {"a", "b"}));
  EXPECT_FALSE(ads.IsStarted());
  // The key and the placements are recorded as one flat list, and the call is recorded even though
  // the start fails.
  EXPECT_EQ(ads.script.CallsOf("Start")[0].args, (std::vector<std::string>{"key", "a", "b"}));
}

// Scripted answers are used up in the order they were added: the first Load fails at once, the
// second succeeds after 200 ms. The placement becomes available when the answer arrives, not when
// Load is called.
TEST_F(FakeAds, LoadMakesThePlacementAvailableOrFailsWithTheCode) {
  ads.script.Then("Load", Answer::Failure(AdNetworkEvent::NO_FILL));
  ads.script.Then("Load", Answer::Success({}, 200));
  ads.Load("video");
  ads.Load("video");
  clock.Step(0);
  EXPECT_EQ(log.ParamsAt<AdAnswer>(0).errorCode, AdNetworkEvent::NO_FILL);
  EXPECT_FALSE(ads.IsAdAvailable("video"));
  clock.Step(200);
  EXPECT_EQ(log.Types().back(), AdNetworkEvent::LOADED);
  EXPECT_TRUE(ads.IsAdAvailable("video"));
}

// The start and the end of a play are scripted under separate names. With no answer set for Play
// the start succeeds at once, and the end follows 3000 ms later as FINISHED, then HIDDEN.
TEST_F(FakeAds, PlayStartsThenEndsAfterThePlayEndAnswer) {
  ads.script.Then("PlayEnd", Answer::Success({}, 3000));
  ads.Play("HedgewickEndGame");
  clock.Step(0);
  EXPECT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::STARTED}));
  clock.Step(3000);
  EXPECT_EQ(log.Types(),
            (std::vector<std::string>{AdNetworkEvent::STARTED, AdNetworkEvent::FINISHED, AdNetworkEvent::HIDDEN}));
  EXPECT_EQ(log.ParamsAt<AdAnswer>(2).placement, "HedgewickEndGame");
}

TEST_F(FakeAds, PlayThatNeverEndsOrFails) {
  ads.script.Then("Play", Answer::Success());
  // Silence makes the first play start and never end, even after a minute. The second play fails
  // before it starts, so it needs no end answer, and its failure is reported as LOAD_FAILED.
  ads.script.Then("PlayEnd", Answer::Silence());
  ads.script.Then("Play", Answer::Failure(AdNetworkEvent::ERROR_UNAVAILABLE));
  ads.Play("a");
  ads.Play("b");
  clock.Step(60000);
  EXPECT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::STARTED, AdNetworkEvent::LOAD_FAILED}));
  EXPECT_EQ(log.ParamsAt<AdAnswer>(1).errorCode, AdNetworkEvent::ERROR_UNAVAILABLE);
}
