// The game-service facade over its bridge and a scripted service: one sign-in answer within the
// limit in every case, later answers forwarded, the operation kept across a sign-in, and which
// achievements take part.
#include <gtest/gtest.h>

#include <memory>

#include "platform/net/Reachability.h"
#include "support/services/FakeGameService.h"
#include "support/services/FakeNativeDialogs.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

namespace {

namespace gs = vodurozarorezi::hedgewick::gameservices;
using gs::GameServicesManager;
using platform::services::AchievementEntry;
using platform::services::fakes::Answer;

// Listens to the static facade and records each event's type in heard and its clock time in times,
// so the same index in both lists belongs to one event. The queue comes from the base class, which
// is built first, and the fakes post their answers to it.
class GameServicesManagerTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  // The member initialisers below have run before this body, so service and dialogs exist when
  // they are handed over. Listening begins before any test calls Init, because some answers come
  // at time zero.
  GameServicesManagerTest() {
    GameServicesManager::Reset();
    GameServicesManager::SetExtensions(service, dialogs);
    for (const auto& type :
         {gs::GameServicesEvent::SIGN_IN_SUCCESS, gs::GameServicesEvent::SIGN_IN_FAIL, gs::GameServicesEvent::SIGN_OUT,
          gs::GameServicesEvent::ACHIEVEMENTS_READY, gs::GameServicesEvent::RANK_LOADED}) {
      GameServicesManager::addEventListener(type, [this](platform::core::Event& e) {
        heard.push_back(e.type);
        times.push_back(clock->NowMs());
      });
    }
  }
  // The listeners capture this fixture, so the facade has to let go of them before heard, times
  // and the clock are destroyed.
  ~GameServicesManagerTest() override { GameServicesManager::Reset(); }

  std::shared_ptr<platform::services::fakes::FakeGameService> service =
      std::make_shared<platform::services::fakes::FakeGameService>(queue);
  std::shared_ptr<platform::services::fakes::FakeNativeDialogs> dialogs =
      std::make_shared<platform::services::fakes::FakeNativeDialogs>(queue);
  std::vector<std::string> heard;
  std::vector<double> times;
};

TEST_F(GameServicesManagerTest, SignInAtStartAnswersOnceWithinTheLimit) {
  // One scripted start: what the service and the network do, the events expected in order, and
  // when the first of them comes, counted from Init.
  struct Case {
    const char* name;
    bool supported;
    bool online;
    Answer start;
    std::vector<std::string> heard;  // within 8 s
    double firstAtMs;
  };
  // The limit is 5000 ms. A silent service therefore fails at 5000, while an answer due at 6000
  // comes after that failure and is still forwarded. Without an extension or a network the failure
  // comes at once; in the network case the service's own failure at 2000 then adds a second one.
  for (auto& c : std::vector<Case>{
           {"no extension", false, true, Answer::Success(), {"sign_in_fail"}, 0},
           {"success", true, true, Answer::Success({}, 300), {"achievements_ready", "sign_in_sucess"}, 300},
           {"failure, after its dialog", true, true, Answer::Failure({}, 300), {"sign_in_fail"}, 300},
           {"silent service", true, true, Answer::Silence(), {"sign_in_fail"}, 5000},
           {"no network, then the service's own failure",
            true,
            false,
            Answer::Failure({}, 2000),
            {"sign_in_fail", "sign_in_fail"},
            0},
           {"a success after the limit",
            true,
            true,
            Answer::Success({}, 6000),
            {"sign_in_fail", "achievements_ready", "sign_in_sucess"},
            5000},
       }) {
    SCOPED_TRACE(c.name);
    // Reset also drops the listeners, so they are added again for each case; had the old ones
    // survived, every event would be recorded twice. The fresh service keeps one case's script and
    // call counts out of the next.
    GameServicesManager::Reset();
    service = std::make_shared<platform::services::fakes::FakeGameService>(queue);
    GameServicesManager::SetExtensions(service, dialogs);
    for (const auto& type : {gs::GameServicesEvent::SIGN_IN_SUCCESS, gs::GameServicesEvent::SIGN_IN_FAIL,
                             gs::GameServicesEvent::ACHIEVEMENTS_READY}) {
      GameServicesManager::addEventListener(type, [this](platform::core::Event& e) {
        heard.push_back(e.type);
        times.push_back(clock->NowMs());
      });
    }
    heard.clear();
    times.clear();
    service->supported = c.supported;
    // The answer has to be scripted and the network state set before Init, since Init is what
    // starts the sign-in.
    service->script.Then("Start", c.start);
    platform::net::Reachability reachability;
    reachability.Override(c.online ? platform::net::ConnectionKind::Wifi : platform::net::ConnectionKind::None);
    // The clock runs on from case to case, so times are compared as distances from this point.
    const double start = clock->NowMs();
    GameServicesManager::Init();
    // Long enough for the latest case: the service answers at 6000 ms and its success event
    // follows some time after the achievement list.
    Run(8000);
    EXPECT_EQ(heard, c.heard);
    // Stops here if nothing was heard, because the next check reads times[0].
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0] - start, c.firstAtMs, 20);
    EXPECT_FALSE(GameServicesManager::IsInSignIn());
  }
}

TEST_F(GameServicesManagerTest, AServiceFailureShowsItsDialogAndFailsWhenItIsDismissed) {
  // The alert stays open for 2000 ms. After the first 20 ms it has been shown but no event is out;
  // the failure is heard only once the second run passes the dismissal.
  dialogs->script.Then("ShowAlert", Answer::Success(0, 2000));
  service->script.Then("Start", Answer::Failure());
  GameServicesManager::Init();
  Run(20);
  ASSERT_EQ(dialogs->script.CountOf("ShowAlert"), 1u);
  EXPECT_EQ(dialogs->script.CallsOf("ShowAlert")[0].args,
            (std::vector<std::string>{"Google play failed to sign in",
                                      "Please check your network connection and/or your google play games account and "
                                      "try again.",
                                      "OK"}));
  EXPECT_TRUE(heard.empty());
  Run(2000);
  EXPECT_EQ(heard, std::vector<std::string>{"sign_in_fail"});
}

TEST_F(GameServicesManagerTest, TheLeaderboardOpensAfterTheSignInItAskedForAndTheListDoesNotDropIt) {
  service->script.Then("Start", Answer::Failure());
  // Alerts are now dismissed without a delay, so the failed start is over within the 50 ms below.
  dialogs->script.SetDefault("ShowAlert", Answer::Success(0));
  GameServicesManager::Init();
  Run(50);
  ASSERT_FALSE(GameServicesManager::IsSigned());
  service->script.Then("SignIn", Answer::Success({}, 100));
  // Nobody is signed in, so this call starts a sign-in and keeps the board id until the sign-in
  // succeeds.
  GameServicesManager::ShowLeaderboard("board-1");
  EXPECT_EQ(service->script.CountOf("ShowLeaderboard"), 0u);
  // The service answers after 100 ms and the list follows, yet at 500 ms the success event is
  // still held back.
  Run(500);
  // The achievement list arrives before the success; a rank answer comes in between too.
  GameServicesManager::GetPlayerRankForLeaderboard("board-1");
  Run(20);
  // At about 520 ms the list and the rank have been heard but no success, so neither of those
  // events may open the board or discard the waiting operation.
  EXPECT_EQ(heard, (std::vector<std::string>{"sign_in_fail", "achievements_ready", "rank_loaded"}));
  EXPECT_EQ(service->script.CountOf("ShowLeaderboard"), 0u);
  // Brings the wait to about 1220 ms after the request, past the point where the success event
  // goes out and the board opens.
  Run(700);
  ASSERT_EQ(service->script.CountOf("ShowLeaderboard"), 1u) << "opened after sign_in_sucess";
  EXPECT_EQ(service->script.CallsOf("ShowLeaderboard")[0].args[0], "board-1");
  // A sign-out drops an operation that waits for a sign-in.
  service->signedIn = false;
  // With a silent service the request for the achievements stays pending, so the sign-out event is
  // what must clear it.
  service->script.Then("SignIn", Answer::Silence());
  GameServicesManager::ShowAchievements();
  service->DispatchEventWith(platform::services::GameServiceEvent::SIGN_OUT_SUCCEEDED);
  // The player now counts as signed in and a success event arrives: an operation that had survived
  // the sign-out would run on it.
  service->signedIn = true;
  service->DispatchEventWith(platform::services::GameServiceEvent::SIGN_IN_SUCCEEDED);
  // The success event is delayed, so the wait has to outlast that delay; a count taken earlier
  // would be zero even if the operation were still waiting.
  Run(1100);
  EXPECT_EQ(service->script.CountOf("ShowAchievements"), 0u);
}

TEST_F(GameServicesManagerTest, ScoresReportsAndWhichAchievementsTakePart) {
  GameServicesManager::Init();
  Run(1100);
  ASSERT_TRUE(GameServicesManager::IsSigned());
  GameServicesManager::SubmitScore("", 10);
  GameServicesManager::ReportAchievement("");
  EXPECT_EQ(service->script.CountOf("SubmitScore") + service->script.CountOf("ReportAchievement"), 0u)
      << "ids missing from the file are ignored";
  GameServicesManager::SubmitScore("board", 10);
  GameServicesManager::ReportAchievement("ach");
  // A report without a progress value is sent as complete: 100.0, which the fake records as the
  // text "100.000000".
  EXPECT_EQ(service->script.CallsOf("ReportAchievement")[0].args[1], std::to_string(100.0));
  GameServicesManager::GetPlayerRankForLeaderboard("board");
  EXPECT_EQ(service->script.CallsOf("RequestPlayerRank")[0].args, (std::vector<std::string>{"board", "2", "0"}));

  // Before the list: every achievement takes part. After it: only those not unlocked, signed in.
  GameServicesManager::Reset();
  GameServicesManager::SetExtensions(service, dialogs);
  // A silent start together with signedIn set gives a signed-in player whose achievement list has
  // not arrived.
  service->script.Then("Start", Answer::Silence());
  service->signedIn = true;
  GameServicesManager::Init();
  EXPECT_TRUE(GameServicesManager::IsAchievementEnabled("any"));
  // An empty id is refused even while every other id still takes part.
  EXPECT_FALSE(GameServicesManager::IsAchievementEnabled(""));
  service->script.Then("LoadAchievements", Answer::Success(std::vector<AchievementEntry>{
                                               {"locked", platform::services::AchievementState::REVEALED, 0},
                                               {"done", platform::services::AchievementState::UNLOCKED, 100}}));
  GameServicesManager::LoadAchievements();
  Run(20);
  EXPECT_TRUE(GameServicesManager::IsAchievementEnabled("locked"));
  EXPECT_FALSE(GameServicesManager::IsAchievementEnabled("done"));
  // Once the list is there, an id it does not contain is refused, although "any" was accepted
  // before.
  EXPECT_FALSE(GameServicesManager::IsAchievementEnabled("unknown"));
  // The list is still loaded, but "locked" stops taking part as soon as the player is signed out.
  service->signedIn = false;
  EXPECT_FALSE(GameServicesManager::IsAchievementEnabled("locked"));
}

TEST_F(GameServicesManagerTest, OnIosASignInOnlySaysTheServiceIsUnavailable) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::IOS);
  GameServicesManager::Init();
  bool ran = false;
  // The call answers false and must not keep the callback for later.
  EXPECT_FALSE(GameServicesManager::SignIn([&] { ran = true; }));
  EXPECT_EQ(dialogs->script.CallsOf("ShowAlert").back().args,
            (std::vector<std::string>{"GameServicesPanel.GameCenter.Title", "GameServicesPanel.GameCenter.Unavailable",
                                      "Button.Close"}));
  // Waits as long as a delayed success would need, so a sign-in or callback that was merely
  // postponed would show up too.
  Run(1100);
  EXPECT_EQ(service->script.CountOf("SignIn"), 0u);
  EXPECT_FALSE(ran);
}

}  // namespace
