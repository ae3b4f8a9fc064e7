// The facade's chains: caching on the first network that can, showing on the first that is able,
// falling through on failure, and the caller's one "ad_started" and one "ad_finish" per show in
// every outcome, with touch input back on.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "vodurozarorezi/hedgewick/ads/AdMobAndroidBridge.h"

namespace ads_test {
namespace {

using platform::services::AdAnswer;
using platform::services::AdNetworkEvent;

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, AVideoReadyOnTheSecondNetworkPlaysAfterTheFirstFailsAndFinishesAQuarterSecondLater) {
  StartGameNetworks();
  // The home screen's pre-load: the video network cannot cache, the second network loads.
  ads::AdsManager::CacheInterstitialAd(std::nullopt, std::vector<std::string>{ads::AdType::VIDEO});
  Run(20);
  ASSERT_EQ(appLovin->script.CountOf("Load"), 1u);
  EXPECT_EQ(appLovin->script.CallsOf("Load")[0].args[0], "video") << "a rewarded video for the type video";
  EXPECT_EQ(vungle->script.CountOf("Load"), 0u);

  // The video ends by itself after 3000 ms, and success stands for having been watched to its end.
  appLovin->script.Then("PlayEnd", Answer::Success({}, 3000));
  const double asked = clock->NowMs();
  // The video network comes first in the default order but has nothing available, so the show
  // falls through to the second.
  ShowVideo("HedgewickEndGame");
  Run(20);
  EXPECT_EQ(vungle->script.CountOf("Play"), 0u) << "the video network had nothing for the placement";
  ASSERT_EQ(heard, std::vector<std::string>{"ad_started"});
  EXPECT_TRUE(touch);
  // 3220 ms after the request the video is over, yet the finish is still held back by
  // FINISH_DELAY_MS; the next 100 ms bring it.
  Run(3200);
  EXPECT_EQ(heard, std::vector<std::string>{"ad_started"});
  Run(100);
  ASSERT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish watched"}));
  EXPECT_NEAR(times[1] - asked, 3000 + ads::AdsManager::FINISH_DELAY_MS, 30);
  EXPECT_EQ(shows[0], shows[1]);
}

TEST_F(AdsManagerTest, ALoadStillUnderWayIsPassedOverAndTheLimitAnswersAtFiveSeconds) {
  StartGameNetworks();
  // Longer than the five-second limit, so this load cannot rescue the show.
  appLovin->script.Then("Load", Answer::Success({}, 8000));
  ads::AdsManager::CacheInterstitialAd(std::nullopt, std::vector<std::string>{ads::AdType::VIDEO});
  const double asked = clock->NowMs();
  ShowVideo("HedgewickEndGame");
  // Checked before any time passes: the show clears the mark during the call itself.
  EXPECT_FALSE(ads::AdsManager::CreateAdNetworkList({"ad_applovin"})[0]->CacheTry()) << "cleared as it is passed over";
  // Until the limit answers, the caller hears nothing and touch input stays off.
  Run(4990);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(touch);
  Run(20);
  ASSERT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish false"}));
  EXPECT_NEAR(times[0] - asked, 5000, 10);
  EXPECT_EQ(times[0], times[1]) << "both in the same turn";
  EXPECT_TRUE(touch);
}

TEST_F(AdsManagerTest, NetworkListsAndTypeMatches) {
  StartGameNetworks();
  auto names = [](const std::vector<std::shared_ptr<ads::AdBase>>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b->AdName());
    return out;
  };
  // A name without a network behind it is skipped, and the order is the one asked for, not the
  // order of initialisation.
  EXPECT_EQ(names(ads::AdsManager::CreateAdNetworkList({"ad_applovin", "ad_presage", "ad_vungle"})),
            (std::vector<std::string>{"ad_applovin", "ad_vungle"}));
  EXPECT_EQ(names(ads::AdsManager::DefaultNetworks()), (std::vector<std::string>{"ad_vungle", "ad_applovin"}))
      << "the default list is changed only when asked";
  ads::AdsManager::InitAdMob("admob-app", "banner", "interstitial-unit");
  struct Case {
    std::string network;
    std::vector<std::string> types;
    std::string matched;
  };
  // The first asked type that the network supports wins. The video network matches only "video"
  // and the banner network only "interstitial", so a list of both types gives each its own.
  for (const auto& c : std::vector<Case>{{"ad_vungle", {"interstitial", "video"}, "video"},
                                         {"ad_vungle", {"interstitial"}, ""},
                                         {"ad_applovin", {"video", "interstitial"}, "video"},
                                         {"ad_admob", {"video"}, ""},
                                         {"ad_admob", {"video", "interstitial"}, "interstitial"}}) {
    auto bridge = ads::AdsManager::CreateAdNetworkList({c.network});
    ASSERT_EQ(bridge.size(), 1u) << c.network;
    EXPECT_EQ(ads::AdsManager::MatchedType(*bridge[0], c.types), c.matched) << c.network;
  }
  // A video asked of the interstitial-only network: it is passed over, the limit answers.
  ShowVideo("HedgewickEndGame", std::vector<std::string>{"ad_admob"});
  Run(5010);
  EXPECT_EQ(adMob->script.CountOf("Play"), 0u);
  EXPECT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish false"}));
}

TEST_F(AdsManagerTest, AShowAbandonsACacheChainThatIsWaitingForAFailure) {
  ads::AdsManager::InitAppLovin("applovin-key");
  ads::AdsManager::InitAdMob("admob-app", "banner", "interstitial-unit");
  // Fails after 100 ms, so the chain is still waiting on this network when the show below is asked
  // for.
  appLovin->script.Then("Load", Answer::Failure(204, 100));
  ads::AdsManager::CacheInterstitialAd();
  // This network was not initialised here, so the show has nothing to play; asking for it is
  // enough to abandon the chain.
  ShowVideo("HedgewickEndGame", std::vector<std::string>{"ad_vungle"});
  // Goes past the failure at 100 ms, leaving the chain time to move on if it were still active.
  Run(200);
  EXPECT_EQ(adMob->script.CountOf("Load"), 0u) << "the failure does not move the abandoned chain on";

  // Without a show the same failure moves the chain to the next network that can cache.
  appLovin->script.Then("Load", Answer::Failure(204, 100));
  ads::AdsManager::CacheInterstitialAd();
  Run(200);
  EXPECT_EQ(adMob->script.CountOf("Load"), 1u);
}

TEST_F(AdsManagerTest, AnEarlyFinishEndsTheShowAndTheLimitAndANewShowStopsAnOldLimit) {
  StartGameNetworks();
  // Makes the network ready for this placement, so the show picks it without loading first.
  vungle->available.insert("HedgewickEndGame");
  // The network accepts the ad but does not report a start, which leaves the limit armed.
  vungle->script.Then("Play", Answer::Silence());
  const auto first = ShowVideo("HedgewickEndGame");
  Run(100);
  // The network reports the end of an ad it never reported started.
  vungle->DispatchEventWith(AdNetworkEvent::HIDDEN, false, AdAnswer{"HedgewickEndGame", 0});
  // Covers the delay between an ad's end and the caller's finish.
  Run(300);
  ASSERT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish closed"}))
      << "the caller still hears the start before the finish";
  EXPECT_TRUE(touch);
  // Well past the five seconds at which the limit would have answered.
  Run(6000);
  EXPECT_EQ(heard.size(), 2u) << "no limit is left to start the game's background later";
  EXPECT_EQ(shows, (std::vector<std::uint64_t>{first, first}));

  // A show whose limit is armed, then a second one whose ad plays past the first limit.
  heard.clear();
  // The load takes 9 seconds, so the first show is still waiting when the second replaces it at 3
  // seconds.
  appLovin->script.Then("Load", Answer::Success({}, 9000));
  ShowVideo("HedgewickEndGame", std::vector<std::string>{"ad_applovin"});
  Run(3000);
  vungle->available.insert("HedgewickFreeCoins");
  vungle->script.Then("PlayEnd", Answer::Success({}, 4000));
  ShowVideo("HedgewickFreeCoins", std::vector<std::string>{"ad_vungle"});
  // Now 6 seconds after the first show was asked for, past its limit, while the second one's
  // 4-second ad is still playing.
  Run(3000);
  EXPECT_EQ(heard, std::vector<std::string>{"ad_started"}) << "the first show's limit was stopped";
  Run(2000);
  EXPECT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish watched"}));
  // Brings the total to 13 seconds, past the end of the 9-second load.
  Run(5000);
  EXPECT_EQ(appLovin->script.CountOf("Play"), 0u) << "the replaced show's late load starts no ad";
}

TEST_F(AdsManagerTest, APanelClosedWhileItsVideoStartsGetsNoLateResultAndNoLateAd) {
  StartGameNetworks();
  appLovin->script.Then("Load", Answer::Success({}, 1000));
  // Nothing was cached beforehand, so the show itself starts the load, which is still running when
  // the panel closes at 200 ms.
  const auto show = ShowVideo("HedgewickFreeCoins");
  Run(200);
  ads::AdsManager::CancelShow(show);
  // Cancelling turns touch back on at once, without waiting for the load or the limit.
  EXPECT_TRUE(touch);
  // Covers both the load finishing at 1 second and the limit at 5, so either would be heard if the
  // show were still active.
  Run(6000);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(appLovin->script.CountOf("Play"), 0u);
  EXPECT_TRUE(ads::AdsManager::CreateAdNetworkList({"ad_applovin"})[0]->IsInterstitialReady())
      << "the load is kept for the next show";
}

TEST_F(AdsManagerTest, ARewardedVideoClosedBeforeItsEndIsNotWatched) {
  StartGameNetworks();
  vungle->available.insert("HedgewickFreeCoins");
  // A failed end means the viewer closed the video, here after 1500 ms. The ad was shown, so the
  // finish says "closed" and not "false".
  vungle->script.Then("PlayEnd", Answer::Failure({}, 1500));
  ShowVideo("HedgewickFreeCoins");
  Run(2000);
  EXPECT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish closed"}));
}

TEST_F(AdsManagerTest, EachShowsEventsCarryItsNumberSoALaterCallerIgnoresAnEarlierShow) {
  StartGameNetworks();
  // Looks at the coming number without using it up, so a caller can know its show's number before
  // any event arrives.
  const auto next = ads::AdsManager::NextShowId();
  const auto first = ShowVideo("HedgewickEndGame");
  EXPECT_EQ(first, next);
  // A second caller shows its own video before the first one started.
  const auto second = ShowVideo("HedgewickFreeCoins");
  EXPECT_NE(second, first);
  // Past the five-second limit. It answers for the second show alone, since replacing the first
  // one dropped its events.
  Run(5100);
  ASSERT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish false"}));
  EXPECT_EQ(shows, (std::vector<std::uint64_t>{second, second})) << "nothing more of the replaced show";
}

TEST_F(AdsManagerTest, BannersGoToThePlatformsBannerBridge) {
  EXPECT_FALSE(ads::AdsManager::GetBannerSize()) << "no banner bridge";
  // The fixture's own profile has no banner bridge at this point; the desktop one supplies a
  // bridge of 320 by 50.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  ASSERT_TRUE(ads::AdsManager::GetBannerSize());
  EXPECT_EQ(ads::AdsManager::GetBannerSize()->width, 320);
  EXPECT_EQ(ads::AdsManager::GetBannerSize()->height, 50);
  // Under the desktop profile this adds no network, unlike in the tests above, which keep the
  // fixture's profile and can use "ad_admob".
  ads::AdsManager::InitAdMob("admob-app", "banner", "interstitial-unit");
  EXPECT_TRUE(ads::AdsManager::AllNetworks().empty()) << "the banner network only on Android";
}

}  // namespace
}  // namespace ads_test
