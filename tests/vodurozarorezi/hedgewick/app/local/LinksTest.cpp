// The root's and the profile's links to the game's services: a show's events come back to the
// caller that asked for it and to nobody else, and the sign-in answers and profile events pass.
#include <gtest/gtest.h>

#include "support/services/FakeAdNetwork.h"
#include "support/services/FakeGameService.h"
#include "support/services/FakeSocialLogin.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"
#include "vodurozarorezi/hedgewick/app/local/AdsLink.h"
#include "vodurozarorezi/hedgewick/app/local/FacebookLaunchLink.h"
#include "vodurozarorezi/hedgewick/app/local/GameServicesLink.h"
#include "vodurozarorezi/hedgewick/app/local/SocialManagerLink.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

namespace local_test {
namespace {

namespace loc = vodurozarorezi::hedgewick::app::local;
namespace ads = vodurozarorezi::hedgewick::ads;
using platform::services::fakes::Answer;

// Exercises the thin link objects over the static managers behind them, with scripted fakes in
// place of the platform's extensions. A test installs its fake first, because the start or Init
// call comes after it, then listens on a link, scripts the answers, makes the call and lets Run
// move the clock so that queued answers arrive. The managers and the extension slots are shared by
// the whole process, so the destructor resets them and no test inherits another's networks or
// login.
class LinksTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  ~LinksTest() override {
    ads::AdsManager::Reset();
    ads::AdNetworkExtensions::Current() = {};
    vodurozarorezi::hedgewick::gameservices::GameServicesManager::Reset();
    vodurozarorezi::hedgewick::social::SocialManager::Reset();
  }
  // Appends events to heard in the order they arrive. A bool payload of false adds " false" to the
  // name, while a payload of true and no payload at all read the same, so a test that must tell
  // those two apart needs its own listener.
  void Hear(platform::core::EventDispatcher& from, const std::vector<std::string>& types) {
    for (const auto& type : types) {
      from.AddEventListener(type, [this](platform::core::Event& e) {
        const auto* flag = e.Params<bool>();
        heard.push_back(e.type + (flag && !*flag ? " false" : ""));
      });
    }
  }
  std::vector<std::string> heard;
};

TEST_F(LinksTest, TheRootHearsItsOwnShowsOnly) {
  auto appLovin = std::make_shared<platform::services::fakes::FakeAdNetwork>(queue);
  ads::AdNetworkExtensions::Current().appLovin = appLovin;
  loc::AdsLink link;
  Hear(link, {"ad_started", "ad_finish"});
  link.StartNetworks("vungle-app", {"a", "b", "c"}, "key", {"ad_applovin"});
  ASSERT_EQ(ads::AdsManager::DefaultNetworks().size(), 1u) << "the Vungle network has no extension here";
  // A panel's show is the panel's.
  ads::AdsManager::ShowInterstitialAd(std::nullopt, std::vector<std::string>{ads::AdType::VIDEO}, "HedgewickFreeCoins");
  // The panel's show gets 600 ms to send whatever it sends, so an empty list means that the link
  // ignored the events and not that they were still on their way.
  Run(600);
  EXPECT_TRUE(heard.empty());
  // A ready ad starts during the call: the root still hears it.
  appLovin->script.Then("Play", Answer::Success());
  // Caching and then running 100 ms makes the ad ready, so the show below can start inside the
  // call itself. A link that began to listen only after that call returned would miss
  // "ad_started".
  link.CacheInterstitialAd(ads::AdType::VIDEO);
  Run(100);
  link.ShowInterstitialAd(ads::AdType::VIDEO, "HedgewickEndGame");
  Run(600);
  EXPECT_EQ(heard, (std::vector<std::string>{"ad_started", "ad_finish"}));
}

// What a rewarded video pays for reaches the asker: "ad_finish" true when watched to its end, no
// params when left early.
TEST_F(LinksTest, AShowsEndTellsWhetherItWasWatchedToItsEnd) {
  auto appLovin = std::make_shared<platform::services::fakes::FakeAdNetwork>(queue);
  ads::AdNetworkExtensions::Current().appLovin = appLovin;
  loc::AdsLink link;
  std::vector<std::string> ends;
  // Hear can't be used here, because the payload has three meanings: none is "left", true is
  // "watched" and false is "unshown".
  link.AddEventListener("ad_finish", [&](platform::core::Event& e) {
    const auto* flag = e.Params<bool>();
    ends.push_back(flag == nullptr ? "left" : (*flag ? "watched" : "unshown"));
    // The helper that askers use must agree with the raw payload, and both a missing payload and
    // false count as not watched.
    EXPECT_EQ(vodurozarorezi::hedgewick::app::services::IAdsManager::IsWatchedToEnd(e), flag && *flag);
  });
  link.StartNetworks("vungle-app", {}, "key", {"ad_applovin"});
  // On the first turn PlayEnd succeeds after 100 ms and the payload is true; on the second it
  // fails after 100 ms and there is no payload.
  for (bool watched : {true, false}) {
    appLovin->script.Then("Play", Answer::Success());
    appLovin->script.Then("PlayEnd", watched ? Answer::Success({}, 100) : Answer::Failure({}, 100));
    link.ShowInterstitialAd(ads::AdType::VIDEO, "HedgewickFreeCoins");
    // Long enough for the play and its end event, so each show is over before the next turn asks
    // for another.
    Run(600);
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"watched", "left"}));
}

TEST_F(LinksTest, SignInAnswersAndProfileEventsPassThroughTheirLinks) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  loc::GameServicesLink signIn;
  Hear(signIn, {"sign_in_sucess", "sign_in_fail"});
  signIn.Init();
  EXPECT_EQ(heard, std::vector<std::string>{"sign_in_fail"}) << "off a phone, at once";

  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  auto login = std::make_shared<platform::services::fakes::FakeSocialLogin>(queue);
  vodurozarorezi::hedgewick::social::SocialManager::SetExtension(login);
  loc::SocialManagerLink social;
  Hear(social, {"logged_in", "friends_list_success"});
  social.Init("app-id");
  // Answers are filed under the name of the platform call and must be there before that call is
  // made. User 7 from this profile answer is what FacebookUserId returns below.
  login->script.Then("RequestProfile", Answer::Success(std::vector<platform::services::SocialUser>{{"7", "Ann"}}));
  login->script.Then("RequestFriends", Answer::Success(std::vector<platform::services::SocialUser>{{"8", "Bo"}}));
  social.LoginToFacebook("public_profile");
  // The login and then the profile fetch both have to finish here, since "logged_in" depends on
  // the two of them.
  Run(20);
  social.GetFriendsList();
  Run(20);
  // Both links write to the one list, so the failed sign-in from the desktop part still stands
  // first.
  EXPECT_EQ(heard, (std::vector<std::string>{"sign_in_fail", "logged_in", "friends_list_success"}));
  EXPECT_EQ(social.FacebookUserId(), "7");
  ASSERT_EQ(social.FacebookFriends().size(), 1u);
  EXPECT_EQ(social.FacebookFriends()[0].name, "Bo");
}

TEST_F(LinksTest, ALaunchFromAGameRequestReachesTheRootAsTheRequestsData) {
  auto login = std::make_shared<platform::services::fakes::FakeSocialLogin>(queue);
  login->loggedIn = true;
  vodurozarorezi::hedgewick::social::SocialManager::SetExtension(login);
  vodurozarorezi::hedgewick::social::SocialManager::Init("app-id");
  loc::FacebookLaunchLink launch;
  std::vector<std::string> data;
  launch.AddEventListener(launch.FACEBOOK_GAME_INVITE, [&](platform::core::Event& e) {
    if (const auto* text = e.Params<std::string>()) data.push_back(*text);
  });
  // The fake was marked as logged in before Init, and the link must report that state without a
  // login of its own.
  ASSERT_TRUE(launch.IsFacebookAuthenticated());
  login->script.Then(
      "GraphRequest GET 5",
      Answer::Success(std::string(R"({"id":"5","created_time":"2024-01-02T03:04:05Z","data":"hedgewick://join/77"})")));
  // "%3D" is an encoded "=", so the argument reads request_ids=5 and leads to the scripted GET of
  // object 5. Of that JSON answer only the data field reaches the listener.
  launch.ProccessFacebookArgs("request_ids%3D5");
  Run(20);
  EXPECT_EQ(data, std::vector<std::string>{"hedgewick://join/77"});
}

}  // namespace
}  // namespace local_test
