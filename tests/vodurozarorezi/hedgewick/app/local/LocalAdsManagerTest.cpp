// The ads layer over scripted networks: start-up with the ids, the fall-through order, the
// events of a shown ad and of none, and the 5000 ms start limit.
#include <gtest/gtest.h>

#include "LocalFixture.h"
#include "support/services/FakeAdNetwork.h"
#include "vodurozarorezi/hedgewick/app/local/LocalAdsManager.h"

namespace local_test {
namespace {

using platform::services::fakes::Answer;
using platform::services::fakes::FakeAdNetwork;
using vodurozarorezi::hedgewick::app::local::LocalAdsManager;

// Follows one ad request through two scripted networks and checks the events that come out. Vungle
// stands before AppLovin both in the manager's constructor and in StartNetworks, and a request
// falls through in that order. The fixture subscribes before it starts the networks; each test
// then scripts the fakes' answers, asks for an ad and steps the clock.
class LocalAdsManagerTest : public LocalFixture {
 protected:
  LocalAdsManagerTest() {
    for (const auto& type : {LocalAdsManager::AD_STARTED, LocalAdsManager::AD_FINISH}) {
      // The payload is kept in the text: " true", " false", or the bare event name when there is
      // none.
      ads.AddEventListener(type, [this](platform::core::Event& e) {
        const bool* shown = e.Params<bool>();
        events.push_back(e.type + (shown ? (*shown ? " true" : " false") : ""));
      });
    }
    ads.StartNetworks("vungle-app", {"EndGame", "FreeCoins", "Rewards"}, "applovin-key",
                      {LocalAdsManager::AD_NETWORK_VUNGLE, LocalAdsManager::AD_NETWORK_APPLOVIN});
  }

  // Both fakes are declared before ads because members are built in declaration order and the
  // initializer of ads takes these pointers.
  std::shared_ptr<FakeAdNetwork> vungle = std::make_shared<FakeAdNetwork>(queue);
  std::shared_ptr<FakeAdNetwork> appLovin = std::make_shared<FakeAdNetwork>(queue);
  LocalAdsManager ads{{{LocalAdsManager::AD_NETWORK_VUNGLE, vungle}, {LocalAdsManager::AD_NETWORK_APPLOVIN, appLovin}}};
  std::vector<std::string> events;
};

TEST_F(LocalAdsManagerTest, EachNetworkStartsWithItsIds) {
  ASSERT_EQ(vungle->script.CountOf("Start"), 1u);
  EXPECT_EQ(vungle->script.CallsOf("Start")[0].args,
            (std::vector<std::string>{"vungle-app", "EndGame", "FreeCoins", "Rewards"}));
  EXPECT_EQ(appLovin->script.CallsOf("Start")[0].args, std::vector<std::string>{"applovin-key"});
  ads.LoadInGameVideoAds();
  std::vector<std::string> loaded;
  // FreeCoins must be absent: of the three placements given at the start, only the other two are
  // loaded ahead, in their given order.
  for (const auto& call : vungle->script.CallsOf("Load")) loaded.push_back(call.args[0]);
  EXPECT_EQ(loaded, (std::vector<std::string>{"EndGame", "Rewards"})) << "the end-of-game and reward-deals videos";
}

TEST_F(LocalAdsManagerTest, AShownAdStartsAndFinishesAQuarterSecondAfterItCloses) {
  vungle->available.insert("EndGame");
  // The ad closes 3000 ms after it starts playing.
  vungle->script.Then("PlayEnd", Answer::Success({}, 3000));
  ads.ShowInterstitialAd("video", "EndGame");
  Run(10);
  EXPECT_EQ(events, std::vector<std::string>{"ad_started"});
  // The clock now stands at 3010 ms. The ad has closed, but its finish is due a quarter of a
  // second later, near 3250 ms, so there is still one event; the next 300 ms lead to 3310 ms and
  // past it.
  Run(3000);
  EXPECT_EQ(events.size(), 1u);
  Run(300);
  EXPECT_EQ(events, (std::vector<std::string>{"ad_started", "ad_finish"}));
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(appLovin->script.CountOf("Play"), 0u);
}

TEST_F(LocalAdsManagerTest, AFailingNetworkPassesTheRequestToTheNext) {
  vungle->script.Then("Load", Answer::Failure());
  ads.ShowInterstitialAd("video", "EndGame");
  // Covers Vungle's failed load, AppLovin's load and the start of its play; the 500 ms further
  // down cover the end and the delayed finish.
  Run(100);
  ASSERT_EQ(appLovin->script.CountOf("Load"), 1u);
  EXPECT_EQ(appLovin->script.CallsOf("Load")[0].args[0], "video") << "the others are asked by ad type";
  EXPECT_EQ(appLovin->script.CountOf("Play"), 1u) << "played once loaded";
  Run(500);
  EXPECT_EQ(events, (std::vector<std::string>{"ad_started", "ad_finish"}));
}

TEST_F(LocalAdsManagerTest, NothingShownEndsWithFalse) {
  struct Case {
    const char* name;
    bool silent;  // the networks never answer: the start limit decides
    double waitMs;
  };
  for (const Case& c : {Case{"every network failed", false, 100}, Case{"the limit passed", true, 5100}}) {
    SCOPED_TRACE(c.name);
    // Both cases use the same manager and list, so the first case must end with nothing showing
    // before the second can ask.
    events.clear();
    for (auto* network : {vungle.get(), appLovin.get()})
      network->script.Then("Load", c.silent ? Answer::Silence() : Answer::Failure());
    ads.ShowInterstitialAd("video", "EndGame");
    Run(c.waitMs - 200);
    // In the silent case the clock stands at 4900 ms here and at 5100 ms after the next run, so
    // the 5000 ms limit falls between the two checks.
    if (c.silent) {
      EXPECT_TRUE(events.empty());
    }
    Run(200);
    // "ad_started" comes even though nothing was played, so listeners still get a start and an
    // end; the false payload is what tells them that no ad was seen.
    EXPECT_EQ(events, (std::vector<std::string>{"ad_started", "ad_finish false"}));
    EXPECT_FALSE(ads.IsShowing());
  }
}

}  // namespace
}  // namespace local_test
