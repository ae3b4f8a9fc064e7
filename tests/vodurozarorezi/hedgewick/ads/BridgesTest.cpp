// Each network's bridge over its scripted extension: where it runs, how placement names become
// ids, how loads and shows map onto the network, and the banner bridge's timing.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "support/services/FakeBannerAds.h"
#include "vodurozarorezi/hedgewick/ads/AdMobAndroidBridge.h"
#include "vodurozarorezi/hedgewick/ads/AppLovinBridge.h"
#include "vodurozarorezi/hedgewick/ads/VungleBridge.h"

namespace ads_test {
namespace {

class BridgesTest : public AdsFixture {};

TEST_F(BridgesTest, TheVideoNetworkRunsOnPhonesButNotOnIos5) {
  struct Case {
    bool mobile, ios;
    std::string version;
    bool runs;
  };
  // The 15.0 row contains "5." without starting with it, so it fails if the version is searched
  // for that text anywhere instead of being read from its start.
  for (const auto& c : std::vector<Case>{{false, false, "", false},
                                         {true, false, "", true},
                                         {true, true, "17.2", true},
                                         {true, true, "5.1.1", false},
                                         {true, true, "15.0", true}}) {
    EXPECT_EQ(ads::VungleBridge::RunsOn(c.mobile, c.ios, c.version), c.runs) << c.version;
  }
  // Unstarted, every show fails at once and the facade moves on.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  // The profile must be set before this line, because Start goes out during construction: the next
  // test reads that call right after building its bridge.
  ads::VungleBridge bridge(vungle, "app", {});
  EXPECT_FALSE(bridge.IsStarted());
  EXPECT_EQ(vungle->script.CountOf("Start"), 0u);
  int failed = 0;
  bridge.AddEventListener(ads::AdsEvent::AD_FAILTOLOAD, [&](platform::core::Event&) { ++failed; });
  // The clock does not run between the show and the check, so the failure event has to be
  // dispatched inside ShowInterstitialPub itself.
  bridge.ShowInterstitialPub(ads::AdType::VIDEO, "HedgewickEndGame");
  EXPECT_EQ(failed, 1);
}

TEST_F(BridgesTest, TheVideoNetworkPlaysThePlacementIdOfTheNameOrTheTextItself) {
  ads::VungleBridge bridge(vungle, "app", ads::VungleBridge::PlacementIds());
  // Start takes the app id first and then network ids, not the names the game uses:
  // HedgewickRewardDeals is absent and its id HedgewickRewards is listed.
  ASSERT_EQ(vungle->script.CallsOf("Start")[0].args,
            (std::vector<std::string>{"app", "HedgewickEndGame", "HedgewickFreeCoins", "HedgewickRewards"}));
  // The two runs bracket the 1000 mark: at 990 no play configuration has been sent, at 1010 it has
  // arrived.
  Run(990);
  EXPECT_EQ(vungle->script.CountOf("SetPlayConfig"), 0u);
  Run(20);
  EXPECT_EQ(vungle->playConfig.orientation, 1);
  EXPECT_TRUE(vungle->playConfig.autoRotation && vungle->playConfig.immersiveMode && vungle->playConfig.soundEnabled);
  EXPECT_FALSE(vungle->playConfig.backButtonImmediatelyEnabled);
  for (const auto& [name, id] :
       std::vector<std::pair<std::string, std::string>>{{"HedgewickEndGame", "HedgewickEndGame"},
                                                        {"HedgewickRewardDeals", "HedgewickRewards"},
                                                        {"SomewhereElse", "SomewhereElse"}}) {
    // The id is marked available rather than the name, and the record is cleared so that the
    // single Play and its index 0 belong to this round.
    vungle->available.insert(id);
    vungle->script.ClearCalls();
    bridge.ShowInterstitialPub(ads::AdType::VIDEO, name);
    ASSERT_EQ(vungle->script.CountOf("Play"), 1u) << name;
    EXPECT_EQ(vungle->script.CallsOf("Play")[0].args[0], id);
    Run(20);
  }
  // The pre-loads of the facade ask the network for the game's placements.
  vungle->script.ClearCalls();
  bridge.CacheInGameBrambletonVungleAds();
  bridge.CacheVungleAds();
  std::vector<std::string> loads;
  for (const auto& call : vungle->script.CallsOf("Load")) loads.push_back(call.args[0]);
  EXPECT_EQ(loads, (std::vector<std::string>{"HedgewickEndGame", "HedgewickRewards", "HedgewickFreeCoinsExtra"}));
}

TEST_F(BridgesTest, TheInterstitialNetworkLoadsTheRequestedKindBeforeItShows) {
  ads::AppLovinBridge bridge(appLovin, "key");
  std::vector<std::string> events;
  for (const auto& type : {ads::AdsEvent::AD_STARTED, ads::AdsEvent::AD_FINISH, ads::AdsEvent::AD_FAILTOLOAD})
    bridge.AddEventListener(type, [&](platform::core::Event& e) { events.push_back(e.type); });
  bridge.CacheNextInterstitial(ads::AdType::INTERSTITIAL, {});
  Run(20);
  ASSERT_TRUE(bridge.IsInterstitialReady());
  // A loaded interstitial does not serve a video: a rewarded video is loaded, then shown.
  appLovin->script.Then("Load", Answer::Success({}, 300));
  bridge.ShowInterstitialPub(ads::AdType::VIDEO, "HedgewickRewardDeals");
  // back() is needed because the interstitial cached at the top has already left a Load in the
  // record.
  EXPECT_EQ(appLovin->script.CallsOf("Load").back().args[0], "video");
  // The load answers after 300, so at 200 no event has been sent, and at 400 the video has loaded,
  // started and finished.
  Run(200);
  EXPECT_TRUE(events.empty());
  Run(200);
  ASSERT_EQ(appLovin->script.CountOf("Play"), 1u);
  EXPECT_EQ(appLovin->script.CallsOf("Play")[0].args[0], "video");
  EXPECT_EQ(events, (std::vector<std::string>{"ad_started", "ad_finish"}));
  // A failed load, of any code, is a failure to load.
  appLovin->script.Then("Load", Answer::Failure(42));
  // The interstitial cached at the start no longer serves this show: the request goes to the
  // network again, takes the scripted failure and leaves nothing ready.
  bridge.ShowInterstitialPub(ads::AdType::INTERSTITIAL, {});
  Run(20);
  EXPECT_EQ(events.back(), "ad_failtoload");
  EXPECT_FALSE(bridge.IsInterstitialReady());
}

TEST_F(BridgesTest, TheBannerBridgeLoadsAfterItsDelayAndAlternatesItsBanner) {
  auto banner = std::make_shared<platform::services::fakes::FakeBannerAds>(queue);
  ads::AdMobAndroidBridge bridge(adMob, banner, "app", "banner-unit", "interstitial-unit");
  EXPECT_TRUE(bridge.IsCachePossible());
  // The first load is due 4000 after construction, with no call from the facade: none at 3990, one
  // at 4010.
  Run(3990);
  EXPECT_EQ(adMob->script.CountOf("Load"), 0u);
  Run(20);
  ASSERT_EQ(adMob->script.CountOf("Load"), 1u);
  EXPECT_EQ(adMob->script.CallsOf("Load")[0].args[0], "interstitial-unit");
  bridge.CreateBanner({}, "Center", "Bottom", {0, 10}, true);
  EXPECT_EQ(banner->script.CallsOf("CreateBanner")[0].args[0], "banner-unit");
  EXPECT_TRUE(banner->visible);
  // Counted from CreateBanner, the banner is hidden at 120000, still hidden at 179990 and visible
  // again at 180010, so the hidden phase ends at about 180000.
  Run(120000);
  EXPECT_FALSE(banner->visible);
  Run(59990);
  EXPECT_FALSE(banner->visible);
  Run(20);
  EXPECT_TRUE(banner->visible);

  ads::AdMobBridge other(adMob, banner, "app", "banner-unit", "interstitial-unit");
  EXPECT_FALSE(other.IsCachePossible()) << "only the Android bridge pre-loads for the facade";
}

}  // namespace
}  // namespace ads_test
