/*
 * Sends the app root through departures and returns, caused by lifecycle events or by an ad, and
 * checks what is kept, stopped or registered again. The fakes log the calls they get and the
 * counts run from start-up, where StartToHome already accounts for one RegisterUser: a count of 1
 * later means no new registration, a count of 2 means one more. Time moves only through Run, so a
 * wait of 600 ms is what carries a test past the root's delayed handling of a return. The last two
 * tests leave the cycles and check the back key and the order of start-up.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "platform/runtime/RuntimeEvents.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"

namespace app_test {

using platform::runtime::LifecycleEvent;

TEST_F(AppTest, NonRegularCyclesResumeTheHomeScreenAsItWas) {
  StartToHome();
  auto home = root->HomeScreenMain;
  root->IsGameServicePanelOpen = true;
  // Cleared before DEACTIVATE to mark the coming cycle as one the game caused; the return sets it
  // to true again, so the next departure counts as a regular one.
  root->IsRegularAppInBackgroundCycle = false;
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  Run(100);
  EXPECT_TRUE(root->ShopTimeBasedUpgradeManager) << "kept through a cycle the game caused";
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  Run(600);
  EXPECT_EQ(root->HomeScreenMain, home);
  EXPECT_FALSE(root->IsGameServicePanelOpen);
  EXPECT_TRUE(root->IsRegularAppInBackgroundCycle);
  EXPECT_EQ(manager->Count("RegisterUser"), 1);
}

TEST_F(AppTest, AReturnIsHandledOnceAndHalfASecondLater) {
  StartToHome();
  matchMaking->running = true;
  // Three events for a single departure: the counts of 1 below hold only if the second and third
  // repeat nothing.
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  h.Lifecycle(LifecycleEvent::SUSPEND);
  h.Lifecycle(LifecycleEvent::EXIT);
  Run(50);
  EXPECT_TRUE(root->IsAppInBackground());
  EXPECT_FALSE(entry->RendererInstance()->Rendering());
  EXPECT_EQ(manager->Count("StopKeepAlive"), 1);
  EXPECT_EQ(matchMaking->calls, std::vector<std::string>{"Stop"});
  EXPECT_EQ(store->uploads, 1);
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  // 400 ms after the return the app still counts as in the background, and 200 ms more, 600 ms in
  // all, bring it back, which brackets the half second.
  Run(400);
  EXPECT_TRUE(root->IsAppInBackground());
  Run(200);
  EXPECT_FALSE(root->IsAppInBackground());
  EXPECT_TRUE(entry->RendererInstance()->Rendering());
  EXPECT_EQ(manager->Count("RegisterUser"), 2);
}

TEST_F(AppTest, OnlineHostHandsOverToTheOtherPlayerOnlyWhenThereIsOne) {
  for (bool twoPlayers : {true, false}) {
    SCOPED_TRACE(twoPlayers);
    StartToHome();
    root->StartGame(false);
    Run(2100);
    ASSERT_TRUE(root->CurrentStage);
    mp::MultiplayerSettings::OnlineGame = true;
    mp::MultiplayerSettings::IsHost = true;
    // Leaves one entry, so that a player pushed after it sits at index 1 as the other player.
    mp::MultiplayerSettings::AllPlayersInfo.resize(1);
    if (twoPlayers) {
      auto other = std::make_shared<vodurozarorezi::hedgewick::info::PlayerInfo>();
      other->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
      other->InfoUser->Id = "friend-2";
      mp::MultiplayerSettings::AllPlayersInfo.push_back(other);
    }
    h.Lifecycle(LifecycleEvent::DEACTIVATE);
    Run(100);
    // With a second player the host role goes to that player's id and IsHost turns false; alone,
    // no ChangeHost is sent and the player stays host.
    EXPECT_EQ(gameData->calls,
              twoPlayers ? std::vector<std::string>{"ChangeHost friend-2"} : std::vector<std::string>{});
    EXPECT_EQ(mp::MultiplayerSettings::IsHost, !twoPlayers);
    EXPECT_EQ(socket->calls, std::vector<std::string>{"StopKeepAlive"});
    h.Lifecycle(LifecycleEvent::ACTIVATE);
    Run(600);
    EXPECT_EQ(gameData->calls.back(), "Reconnect");
    // The app goes first, then the logs and the static settings are cleared, so that the second
    // pass starts without calls or players from the first.
    game.reset();
    gameData->calls.clear();
    socket->calls.clear();
    mp::MultiplayerSettings::Reset();
  }
}

TEST_F(AppTest, AShownEndOfGameAdReturnsToTheHomeScreen) {
  StartToHome();
  root->StartGame(false);
  Run(2100);
  root->CurrentStage->DispatchEventWith(match::StageEvent::STAGE_FINISH);
  Run(5100);
  ASSERT_EQ(ads->shown, std::vector<std::string>{"HedgewickEndGame"});
  // The ad's start alone puts the app in the background; no lifecycle event is sent in this test.
  ads->DispatchEventWith(svc::IAdsManager::AD_STARTED);
  EXPECT_TRUE(root->IsAppInBackground());
  ads->DispatchEventWith(svc::IAdsManager::AD_FINISH);
  Run(600);
  EXPECT_EQ(manager->Count("RegisterUser"), 1) << "no rebuild through registration";
  EXPECT_FALSE(root->IsRegularAppInBackgroundCycle);
  // The flag stays false until the home screen is back, so the return from the ad is still treated
  // as a cycle the game caused.
  Run(5000);
  EXPECT_TRUE(root->HomeScreenMain);
  Run(800);
  EXPECT_TRUE(root->IsRegularAppInBackgroundCycle);
}

// A login left pending by a login that never took the screen (the desktop's login sheet), then
// a match: neither the match's focus cycle nor a readiness that ends during it builds a home
// screen behind the match; the first return after it handles the login.
TEST_F(AppTest, DuringAMatchAPendingLoginAndALateReadinessBuildNoHomeScreen) {
  StartToHome();
  manager->pending = true;
  root->StartGame(false);
  Run(2100);
  ASSERT_TRUE(root->CurrentStage);
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  Run(8000);
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  Run(600);
  EXPECT_EQ(manager->Count("RegisterUser"), 1) << "no registration during the match";
  EXPECT_TRUE(manager->pending);
  root->BackEndReady(true);
  Run(200);
  EXPECT_FALSE(root->HomeScreenMain) << "a registration ending during the match builds nothing";
  root->CurrentStage->DispatchEventWith(vodurozarorezi::hedgewick::match::StageEvent::STAGE_FINISH);
  Run(5100);
  ASSERT_EQ(ads->shown.size(), 1u);
  ads->DispatchEventWith(svc::IAdsManager::AD_FINISH, false, false);  // no ad could start
  ASSERT_TRUE(RunUntilHomeLoaded()) << "the match's end builds it";
  EXPECT_FALSE(root->HasCover());
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  Run(600);
  EXPECT_FALSE(manager->pending);
  EXPECT_EQ(manager->Count("RegisterUser"), 2) << "the login that never logged in is registered again";
}

TEST_F(AppTest, BackKeyNeverClosesTheApplication) {
  Start();
  h.Key(platform::runtime::KeyboardEvent::BACK);
  Run(100);
  EXPECT_FALSE(h.App().QuitRequested());
}

TEST_F(AppTest, SignInFailingDuringConstructionRegistersBeforeTheAssetsLoad) {
  signIn->failDuringInit = true;
  // -1 tells assets that were never loaded apart from a load that came before the registration,
  // which would give 0.
  int registrationsAtLoad = -1;
  assets->onLoad = [&] { registrationsAtLoad = manager->Count("RegisterUser"); };
  Start();
  Run(1100);
  ASSERT_TRUE(root);
  EXPECT_EQ(registrationsAtLoad, 1);
  auto stage = entry->RendererInstance()->GetStage();
  // The root at the bottom, then the pop-up layer, then the toast layer.
  EXPECT_EQ(stage->GetChildIndex(root.get()), 0);
  EXPECT_LT(stage->GetChildIndex(app::Hedgewick::PopupSprite.get()),
            stage->GetChildIndex(app::Hedgewick::TickerSprite.get()));
  EXPECT_EQ(vodurozarorezi::popups::PopUpManager::AddToContainer(), app::Hedgewick::PopupSprite);
}

}  // namespace app_test
