// The platform services in the real program (phone profile, local stand-ins, the real global
// bundle, a scripted back office, the manual clock): sign-in at start, push and the local
// notifications, the leaderboard with the local service's rank, and the achievements that
// unlock during play and show over the game.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "HomeTaps.h"
#include "Pictures.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"
#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationManager.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace app_test {
namespace {

namespace app = vodurozarorezi::hedgewick::app;
namespace gs = vodurozarorezi::hedgewick::gameservices;
namespace hw = vodurozarorezi::hedgewick;
using hw::stages::Stage;

class ServicesGameTest : public GameFixture {
 protected:
  // Goes from the home screen to a started match, so BootToHome() has to come first. Its
  // assertions end just this helper, which is why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
  void PlayAMatch() {
    ASSERT_TRUE(TapSinglePlayer(h, *game->Root()));
    ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
    ASSERT_TRUE(TapPlay(h));
    ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
  }
  // Asks the local service rather than the game's own manager, so an id appears here once the
  // unlock has got through to the service.
  std::vector<std::string> Unlocked() {
    std::vector<std::string> ids;
    for (const auto& a : StandIns().GameService().Achievements())
      if (a.state == platform::services::AchievementState::UNLOCKED) ids.push_back(a.id);
    return ids;
  }
  // The tests name an achievement by the game's internal id, while the service lists it under its
  // own.
  static std::string ServiceId(const std::string& internalId) {
    return gs::GameServiceConfigHandler::GetAchievementId(internalId);
  }
};

TEST_F(ServicesGameTest, SignInPushNotificationsAndTheLeaderboardRunOnTheLocalServices) {
  BootToHome();
  EXPECT_TRUE(gs::GameServicesManager::IsSigned()) << "signed in at start";
  EXPECT_EQ(hw::achievements::AchievementsManager::Achievements().size(), 17u);
  EXPECT_EQ(hw::achievements::AchievementsManager::GetCompletedCount(), 0) << "all take part for a new player";
  // The first home screen asked for push: a token, then the engagement notifications 5 s later,
  // beside the 24-hour gift.
  ASSERT_TRUE(RunUntil([] { return !hw::social::PushNotificationManager::TokenId().empty(); }, 100));
  // Half a second more than the 5 s delay, counted from the token.
  Run(5500);
  auto scheduled = StandIns().Notifications().Scheduled();
  for (int id : {2, 3, 4, 10}) EXPECT_EQ(scheduled.count(id), 1u) << id;

  // The end-of-stage panel's submission, the rank widget's question and its tap.
  const std::string overall = gs::GameServiceConfigHandler::GetLeaderboardId("Overall");
  ASSERT_FALSE(overall.empty());
  // An unknown key gives an empty id, so the check above shows that the real board is configured.
  EXPECT_EQ(gs::GameServiceConfigHandler::GetLeaderboardId("Overall_ZZ"), "");
  gs::GameServicesManager::SubmitScore(overall, 1234);
  // No rank is -1, so the value stays recognisable if the event does not come or carries no
  // number.
  std::int32_t rank = -1;
  gs::GameServicesManager::addEventListener(
      gs::GameServicesEvent::RANK_LOADED,
      [&](platform::core::Event& e) {
        if (const auto* r = e.Params<std::int32_t>()) rank = *r;
      },
      0, this);
  gs::GameServicesManager::GetPlayerRankForLeaderboard(overall);
  Run(100);
  // The listener writes to a local variable by reference, so it is removed before that variable
  // goes.
  gs::GameServicesManager::removeEventListenersOf(this);
  EXPECT_EQ(rank, 1);
  gs::GameServicesManager::ShowLeaderboard(overall);
  Run(100);
  EXPECT_NE(StandIns().GameService().Screen(), nullptr) << "the service's leaderboard screen is up";
}

TEST_F(ServicesGameTest, AchievementsUnlockDuringPlayAndShowOverTheGame) {
  BootToHome();
  auto& root = *game->Root();
  ASSERT_NO_FATAL_FAILURE(PlayAMatch());
  auto* stage = Stage::getCurrentStage();
  Run(3000);  // the first cloud has gone
  std::shared_ptr<hw::stages::isovellobject::enemies::EnemyBase> minion;
  ASSERT_TRUE(RunUntil(
      [&] {
        // An enemy counts once its ObjectInfo is set. The search does not stop at the first match,
        // so the last one in the list is taken.
        for (const auto& object : stage->MapInfo()->AllObjects())
          if (auto m = std::dynamic_pointer_cast<hw::stages::isovellobject::enemies::EnemyBase>(object);
              m && m->ObjectInfo)
            minion = m;
        return minion != nullptr;
      },
      4000))
      << "the first wave comes";
  // The hero's 49th kill of the match and then his 50th.
  stage->Tally().PlayerMonsterKilled = 48;
  auto kill = [&](const std::shared_ptr<hw::stages::isovellobject::enemies::EnemyBase>& m) {
    auto attack = std::make_shared<hw::info::AttackInfo>();
    // The hero is named as the attacker so that the kill is his. The attack gets a plain pointer,
    // and the stage keeps the player.
    attack->Attacker = dynamic_cast<hw::stages::isovellobject::IsoVellObject*>(stage->MainPlayer().get());
    m->Death(attack);
  };
  kill(minion);
  Run(100);
  EXPECT_TRUE(Unlocked().empty()) << "the 49th kill evaluates nothing";
  // The first enemy may still be in the list after its death, so the second search leaves it out.
  // Holding it also keeps its address from being reused by a new enemy, which the comparison would
  // then reject.
  const auto first = minion;
  // The search ends as soon as this is set, so it has to be null again first.
  minion = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& object : stage->MapInfo()->AllObjects())
          if (auto m = std::dynamic_pointer_cast<hw::stages::isovellobject::enemies::EnemyBase>(object);
              m && m->ObjectInfo && m != first)
            minion = m;
        return minion != nullptr;
      },
      4000));
  kill(minion);
  Run(200);
  // The whole list is compared here, so an extra unlock would fail as well as a missing one.
  EXPECT_EQ(Unlocked(), std::vector<std::string>{ServiceId("Minions50")});
  ASSERT_NE(StandIns().GameService().Banner(), nullptr) << "the service shows the unlock";
  ExpectLooksLike(h.ReadFramebuffer(), "achievement_banner");

  // A level reached, as the HUD shows it.
  root.BrotherUpgrade->Experience = 100000;
  stage->Hud()->UpdateXpLvl(root.CurrentUserInfo()->Lvl, true);
  Run(100);
  // From here on the ids are looked up one by one, because the jump to 100000 experience may
  // unlock more than the one of interest.
  const auto unlocked = Unlocked();
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), ServiceId("ReachedXP3")), unlocked.end());

  // The spring's end: the first season achievement.
  stage->SpawnFinished();
  Run(200);
  const auto afterSpring = Unlocked();
  EXPECT_NE(std::find(afterSpring.begin(), afterSpring.end(), ServiceId("ReachedSummer")), afterSpring.end());
  EXPECT_EQ(std::find(afterSpring.begin(), afterSpring.end(), ServiceId("ReachedFall")), afterSpring.end());

  // The match ends: the end-of-stage panel submits the experience to the overall board.
  stage->UpdateHouseHealth(0);
  ASSERT_TRUE(RunUntil([] { return OpenEndStagePanel() != nullptr; }, 200));
  const std::string overall = gs::GameServiceConfigHandler::GetLeaderboardId("Overall");
  // The score can arrive after the panel has opened, and the entry read next exists only once the
  // board is no longer empty.
  ASSERT_TRUE(RunUntil([&] { return !StandIns().GameService().Board(overall).empty(); }, 600));
  EXPECT_EQ(StandIns().GameService().Board(overall)[0].score,
            static_cast<std::int32_t>(root.BrotherUpgrade->Experience));

  // The service's own list of the player's achievements, over the game.
  gs::GameServicesManager::ShowAchievements();
  Run(100);
  ASSERT_NE(StandIns().GameService().Screen(), nullptr);
  ExpectLooksLike(h.ReadFramebuffer(), "achievements_list");
}

// The free-coins panel's video row on the local ad network: a video closed with the back key
// before its end pays nothing, one watched to its end pays 25 coins.
TEST_F(ServicesGameTest, TheFreeCoinsVideoPaysOnlyWhenWatchedToItsEnd) {
  BootToHome();
  auto& root = Root();
  auto* home = HomeOf(root);
  ASSERT_TRUE(home);
  Run(1000);
  std::vector<std::string> heard;
  for (const auto& type : {hw::ads::AdsEvent::AD_STARTED, hw::ads::AdsEvent::AD_FINISH}) {
    hw::ads::AdsManager::addEventListener(
        type,
        [&](platform::core::Event& e) {
          // The finish is recorded with its outcome, so the list at the end shows both the order
          // of the events and whether each video counted as watched.
          heard.push_back(e.type + (e.type == hw::ads::AdsEvent::AD_FINISH
                                        ? (hw::ads::AdsEvent::IsWatchedToEnd(e) ? " watched" : " not watched")
                                        : ""));
        },
        0, this);
  }
  ASSERT_TRUE(TapDisplay(h, home->GetFreeCoinsWidget()->Button()->display));
  Run(1000);
  auto panel = home->GetFreeCoinsPanel();
  ASSERT_TRUE(panel);
  auto* vungle = StandIns().AdNetwork("ad_vungle");
  ASSERT_TRUE(RunUntil([&] { return vungle->IsAdAvailable("HedgewickFreeCoins"); }, 100)) << "pre-loaded";
  // Taken once for both rounds. This works because the skipped video comes first and adds nothing;
  // after the paid one the base would be 25 too low.
  const auto coins = root.Shop->TotalCurrentCoins;
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    ASSERT_TRUE(TapDisplay(h, panel->VideoRow()->display));
    ASSERT_TRUE(RunUntil([&] { return vungle->Panel() != nullptr; }, 100));
    // The skipped video is left after 1 s; the other gets 6 s, enough to reach its end before it
    // is closed.
    Run(skip ? 1000 : 6000);
    if (skip) {
      vungle->Skip();
    } else {
      vungle->Close();
    }
    Run(1500);
    EXPECT_EQ(root.Shop->TotalCurrentCoins, coins + (skip ? 0 : 25));
    EXPECT_FALSE(panel->VideoPending());
    // The next round taps the row again, so another video has to be ready by then.
    ASSERT_TRUE(RunUntil([&] { return vungle->IsAdAvailable("HedgewickFreeCoins"); }, 100)) << "loaded again";
    if (!skip) {
      // The coins' message over the panel.
      EXPECT_NE(vodurozarorezi::popups::PopUpManager::CurrentPopUp(),
                std::dynamic_pointer_cast<vodurozarorezi::popups::IPopUp>(panel));
    }
  }
  EXPECT_EQ(heard,
            (std::vector<std::string>{"ad_started", "ad_finish not watched", "ad_started", "ad_finish watched"}));

  // The listeners hold a reference to the local list, so they must not outlive the test.
  hw::ads::AdsManager::removeEventListenersOf(this);
}

TEST_F(ServicesGameTest, OnTheDesktopEveryServiceIsUnsupportedAndTheGamePlaysOn) {
  // The profile is set before the boot, because the services are started during it.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  BootToHome();
  EXPECT_FALSE(gs::GameServicesManager::IsSigned());
  EXPECT_FALSE(hw::social::SocialManager::IsFacebookAuthenticated());
  EXPECT_EQ(hw::achievements::AchievementsManager::GetCompletedCount(), 0) << "off a phone every one takes part";
  EXPECT_EQ(gs::GameServiceConfigHandler::GetLeaderboardId("Overall"), "overall");
  for (const auto& bridge : hw::ads::AdsManager::AllNetworks()) EXPECT_FALSE(bridge->IsStarted()) << bridge->AdName();
  // A video asked for ends after the limit, with nothing shown.
  std::vector<std::string> heard;
  hw::ads::AdsManager::addEventListener(
      hw::ads::AdsEvent::AD_FINISH,
      [&](platform::core::Event& e) { heard.push_back(hw::ads::AdsEvent::WasShown(e) ? "shown" : "nothing"); }, 0,
      this);
  hw::ads::AdsManager::ShowInterstitialAd(std::nullopt, std::vector<std::string>{"video"},
                                          hw::ads::AdsManager::PLACEMENT_HEDGEWICK_FREECOINS);
  // Longer than the limit on an unanswered request, so its finish event has come. The list holds
  // exactly one entry, so the request ends once.
  Run(5200);
  hw::ads::AdsManager::removeEventListenersOf(this);
  EXPECT_EQ(heard, std::vector<std::string>{"nothing"});
  // Booting to the home screen schedules nothing here, whereas on a phone the same boot leaves
  // notifications waiting.
  EXPECT_TRUE(StandIns().Notifications().Scheduled().empty());
}

}  // namespace
}  // namespace app_test
