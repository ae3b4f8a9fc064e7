// Local ad networks: a video played as the house ad on the manual clock, and the settings that
// make a network unavailable or failing.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalAdNetwork.h"

using namespace platform::services;
using local::LocalAdNetwork;

namespace {
// The overlay and the networks built by Make share the clock's queue, so loading, countdown and
// events all move with Step.
struct LocalAds : ::testing::Test {
  services_test::ServiceClock clock;
  services_test::HeadlessOverlay overlay{clock.queue};
  services_test::EventLog log;
  // Builds a network and hooks it to the shared log before handing it over, so events from its
  // very first call are caught. The test owns the result.
  std::unique_ptr<LocalAdNetwork> Make(local::LocalAdNetworkSettings settings) {
    auto ads = std::make_unique<LocalAdNetwork>("ad_vungle", settings, overlay.layer, clock.queue);
    log.Listen(*ads, {AdNetworkEvent::LOADED, AdNetworkEvent::LOAD_FAILED, AdNetworkEvent::STARTED,
                      AdNetworkEvent::FINISHED, AdNetworkEvent::HIDDEN});
    return ads;
  }
};
}  // namespace

TEST_F(LocalAds, VideoStartedAndFinishedOnTheManualClock) {
  auto ads = Make({});
  ASSERT_TRUE(ads->Start("app", {}));
  ads->Load("end");
  // A load takes 500 ms with the default settings: the ad is not there at 499 and is there at 500.
  clock.Step(499);
  EXPECT_FALSE(ads->IsAdAvailable("end"));
  clock.Step(1);
  EXPECT_TRUE(ads->IsAdAvailable("end"));
  ads->Play("end");
  // The panel and the STARTED event need a poll after Play, even one of 0 ms.
  clock.Step(0);
  EXPECT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::LOADED, AdNetworkEvent::STARTED}));
  ASSERT_NE(ads->Panel(), nullptr);
  EXPECT_EQ(ads->Panel()->Remaining(), 5);
  EXPECT_FALSE(services_test::Press(*overlay.parent, "close"));  // no close button during the countdown
  // The countdown starts at 5 and drops by one each second: 1 is left after 4000 ms and 0 after
  // 5000. Until then Close has no effect.
  clock.Step(4000);
  EXPECT_EQ(ads->Panel()->Remaining(), 1);
  ads->Close();  // too early: ignored
  clock.Step(1000);
  EXPECT_EQ(ads->Panel()->Remaining(), 0);
  ASSERT_TRUE(services_test::Press(*overlay.parent, "close"));
  // FINISHED and HIDDEN are sent after the press, not when the countdown ends, and by then the
  // panel is gone from the overlay.
  clock.Step(0);
  EXPECT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::LOADED, AdNetworkEvent::STARTED,
                                                   AdNetworkEvent::FINISHED, AdNetworkEvent::HIDDEN}));
  EXPECT_EQ(ads->Panel(), nullptr);
  EXPECT_EQ(services_test::FindByName(*overlay.parent, "house_ad"), nullptr);
  EXPECT_FALSE(ads->IsAdAvailable("end"));  // each load plays once
}

TEST_F(LocalAds, PlacementsNamedAtStartAreCachedByTheNetwork) {
  auto ads = Make({});
  // Placements given to Start load by themselves, with no call to Load, and take the same 500 ms.
  // One that was not named stays unavailable.
  ads->Start("app", {"end", "coins"});
  clock.Step(500);
  EXPECT_TRUE(ads->IsAdAvailable("end"));
  EXPECT_TRUE(ads->IsAdAvailable("coins"));
  EXPECT_FALSE(ads->IsAdAvailable("deals"));
  ads->Play("end");
  // The full countdown has to pass first, or the Close below would be ignored and the ad would
  // stay open.
  clock.Step(5000);
  ads->Close();
  clock.Step(0);
  EXPECT_FALSE(ads->IsAdAvailable("end"));
  clock.Step(500);
  EXPECT_TRUE(ads->IsAdAvailable("end"));  // cached again after it played
}

TEST_F(LocalAds, UnavailableOrFailingNetworkFailsAtOnce) {
  struct Case {
    local::LocalAdNetworkSettings settings;
    bool starts;
    int code;
  };
  // The first network refuses to start and reports that it is unavailable. The second starts but
  // has no ad to give. Both have a load time of 500 ms, yet the failures arrive in a step of 0.
  for (const auto& c : {Case{{false, false, 500, 5}, false, AdNetworkEvent::ERROR_UNAVAILABLE},
                        Case{{true, true, 500, 5}, true, AdNetworkEvent::NO_FILL}}) {
    // The log is shared by both cases, so the events of the first must be cleared before the
    // second is checked.
    log.Clear();
    auto ads = Make(c.settings);
    EXPECT_EQ(ads->Start("app", {}), c.starts);
    ads->Load("end");
    ads->Play("end");
    clock.Step(0);
    // Load and Play fail separately, each with its own LOAD_FAILED, so two are expected. The code
    // is read from the second, the one for Play.
    ASSERT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::LOAD_FAILED, AdNetworkEvent::LOAD_FAILED}));
    EXPECT_EQ(log.ParamsAt<AdAnswer>(1).errorCode, c.code);
    EXPECT_FALSE(ads->IsAdAvailable("end"));
    EXPECT_EQ(ads->Panel(), nullptr);
  }
}

TEST_F(LocalAds, PlayWithoutALoadedAdFails) {
  auto ads = Make({});
  ads->Start("app", {});
  ads->Load("end");
  ads->Play("end");  // still loading
  clock.Step(0);
  // The single event is the failure of Play. The load has not answered yet, because no time has
  // passed since it began.
  EXPECT_EQ(log.Types(), (std::vector<std::string>{AdNetworkEvent::LOAD_FAILED}));
  EXPECT_EQ(log.ParamsAt<AdAnswer>(0).errorCode, AdNetworkEvent::NO_FILL);
}
