/*
 * Checks how the app root moves between start-up, home screen, match and background, using fake
 * services and time that passes only as Run moves it on. A test brings the game up with Start or
 * StartToHome, then plays the outside world: it completes the assets, ends the sign-in, calls
 * BackEndReady, or sends stage, ad and lifecycle events. The outcome is read from the screens held
 * by root and from the calls the fakes have counted. Where a loop needs a fresh game for each
 * case, it resets the game and the counters it checks at the end of a pass, because the fixture's
 * fakes live on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppFixture.h"
#include "platform/core/Trace.h"
#include "platform/runtime/RuntimeEvents.h"
#include "vodurozarorezi/hedgewick/app/services/CloudResult.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"

namespace app_test {

using svc::CloudResult;

TEST_F(AppTest, StartUpJoinGivesOneHomeScreenInEitherOrder) {
  for (bool assetsFirst : {true, false}) {
    SCOPED_TRACE(assetsFirst ? "global assets first" : "registration first");
    store = std::make_shared<FakeProfileStore>();
    Start();
    Run(1100);
    ASSERT_TRUE(root);
    EXPECT_EQ(assets->loads, 1);
    EXPECT_FALSE(root->IsRegularAppInBackgroundCycle);
    signIn->Finish(false);
    EXPECT_EQ(manager->Count("RegisterUser"), 1);
    EXPECT_TRUE(root->IsRegularAppInBackgroundCycle);
    signIn->Finish(true);  // a late second outcome is not acted on
    EXPECT_EQ(manager->Count("RegisterUser"), 1);
    if (assetsFirst) assets->Complete();
    // The first screen needs both the assets and this call. With the assets still loading,
    // BackEndReady alone must leave the home screen unset, and completing them then brings up the
    // screen.
    root->BackEndReady(true);
    if (!assetsFirst) {
      EXPECT_FALSE(root->HomeScreenMain);
      assets->Complete();
    }
    // A new player starts with the stage tutorial, so the first screen is the tutorial stage.
    EXPECT_TRUE(root->CurrentStage);
    EXPECT_FALSE(root->HomeScreenMain);
    root->BackEndReady(true);
    EXPECT_EQ(root->GetChildIndex(root->CurrentStage.get()), 0);
    EXPECT_EQ(root->NumChildren(), 1);
    // The second order must count from zero again: loads and RegisterUser are both expected to be
    // exactly 1 in each pass, so the used fakes are replaced and the call list is emptied.
    game.reset();
    manager->calls.clear();
    assets = std::make_shared<FakeGlobalAssets>();
    signIn = std::make_shared<FakeGameServices>();
  }
}

TEST_F(AppTest, AStoreThatCannotBeReadHoldsTheStartUpAndIsTriedAgainUntilItCan) {
  std::vector<std::string> traces;
  platform::core::SetTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  store->available = false;
  Start();
  Run(4000);
  ASSERT_TRUE(root);
  // Nothing that reads or saves the profile has started.
  EXPECT_EQ(assets->loads, 0);
  EXPECT_EQ(signIn->inits, 0);
  EXPECT_EQ(store->saves, 0);
  // One first load and at least two retries fit into 4000 ms. The lower bound leaves the exact
  // spacing of the retries open.
  EXPECT_GE(store->loads, 3);
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                          [](const std::string& t) { return t.find("trying again in") != std::string::npos; }));
  store->available = true;
  // The number of failed tries so far is not fixed, so it is taken as a base. Exactly one more
  // load must follow: the first that succeeds also ends the retrying, however much of the 9000 ms
  // is left.
  const int tries = store->loads;
  Run(9000);
  EXPECT_EQ(store->loads, tries + 1);
  EXPECT_EQ(assets->loads, 1);
  EXPECT_EQ(signIn->inits, 1);
  platform::core::SetTraceSink(nullptr);
}

TEST_F(AppTest, NewSaveHasStartValuesAndTutorials) {
  Start();
  Run(1100);
  root->BackEndReady(true);
  ASSERT_TRUE(root->UserGameData);
  EXPECT_EQ(root->Shop->TotalCoins, 1200);
  EXPECT_EQ(root->Shop->TotalCurrentDiamonds, 80);
  EXPECT_TRUE(root->Settings->ShowGameTutorial);
  EXPECT_TRUE(root->Settings->ShowHomescreenTutorial);
  EXPECT_TRUE(root->OfflineMode());
  // Both sides are pointers, so this asks for the same object in the store's record and in the
  // root, not merely for equal content.
  EXPECT_EQ(store->record->GameData, root->UserGameData);
  EXPECT_EQ(manager->Count("Promo " + root->Settings->Lang), 1) << "asked for offline too";
  EXPECT_GE(store->saves, 1);
}

TEST_F(AppTest, SecondBackEndReadyMakesNoSecondHomeScreen) {
  StartToHome();
  // Comparing with the earlier value tells a kept screen from one rebuilt in its place, which a
  // plain check for a screen would let through.
  auto home = root->HomeScreenMain;
  ASSERT_TRUE(home);
  root->BackEndReady(true);
  EXPECT_EQ(root->HomeScreenMain, home);
  EXPECT_EQ(root->NumChildren(), 1);
  EXPECT_FALSE(root->IsInitialHomescreen());
  EXPECT_FALSE(root->HasCover());
}

// transfers is the expected number of moves, 0 or 1. The test also derives from it the expected
// transferDone flag and which follow-up checks apply.
struct FirstLoginCase {
  const char* name;
  CloudResult::Status status;
  int transfers;
};

TEST_F(AppTest, FirstFacebookTransferRunsOnlyWhenTheCloudHoldsNothing) {
  for (auto c : {FirstLoginCase{"no save", CloudResult::Status::NoSave, 1},
                 FirstLoginCase{"fetch failed", CloudResult::Status::Failed, 0}}) {
    SCOPED_TRACE(c.name);
    store = std::make_shared<FakeProfileStore>();
    store->profile->CurrentProfileType = 1;
    store->profile->FacebookId = "42";
    auto guest = std::make_shared<vodurozarorezi::hedgewick::save::HedgewickSave>();
    guest->PlayerUpgrade = std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
    guest->PlayerUpgrade->Experience = 900;
    // The guest's save must be in the store before Start, since the start-up reads it from there.
    // Its 900 experience is the mark by which the progress is recognised later.
    store->record->GameData = guest;
    Start();
    Run(1100);
    root->BackEndReady(false, CloudResult{c.status, nullptr});
    EXPECT_EQ(store->transfers, c.transfers);
    EXPECT_EQ(store->transferDone, c.transfers == 1);
    // Expected in both cases: the player goes on with the guest's progress whether or not it was
    // moved.
    EXPECT_EQ(root->BrotherUpgrade->Experience, 900u);
    if (c.transfers == 1) {
      auto fresh =
          std::dynamic_pointer_cast<vodurozarorezi::hedgewick::save::HedgewickSave>(store->guestRecord->GameData);
      ASSERT_TRUE(fresh);
      // The guest's place is refilled with a save that has the normal 1200 starting coins but,
      // unlike a new player's, has the game tutorial switched off.
      EXPECT_EQ(fresh->Shop->TotalCoins, 1200);
      EXPECT_FALSE(fresh->Settings->ShowGameTutorial);
      EXPECT_EQ(manager->Count("RegisterUser(ignore)"), 1);
      // A second readiness of the run (or of a run that ended early) moves nothing again.
      root->BackEndReady(false, CloudResult::NoSave());
      EXPECT_EQ(store->transfers, 1);
    } else {
      // A failed fetch does not show that the cloud is empty, so nothing may be sent there that
      // could replace a save it holds.
      EXPECT_EQ(store->uploads, 0);
    }
    game.reset();
    manager->calls.clear();
  }
}

TEST_F(AppTest, StartGameFromHomeCreatesTheStageAfterTwoSecondsOnADevice) {
  StartToHome();
  ASSERT_TRUE(root->HomeScreenMain);
  root->StartGame(false);
  EXPECT_TRUE(app::Hedgewick::InGame);
  // The checks bracket two moments after StartGame: the home screen is still there at 450 ms and
  // gone at 550, and the stage is missing at 1950 and present at 2100.
  Run(450);
  EXPECT_TRUE(root->HomeScreenMain);
  Run(100);
  EXPECT_FALSE(root->HomeScreenMain);
  Run(1400);
  EXPECT_FALSE(root->CurrentStage);
  Run(150);
  ASSERT_TRUE(root->CurrentStage);
  EXPECT_TRUE(mp::MultiplayerSettings::IsHost);
  EXPECT_FALSE(mp::MultiplayerSettings::OnlineGame);
}

TEST_F(AppTest, StartGameOffADeviceWaitsHalfASecond) {
  StartToHome();
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  root->StartGame(false);
  // On a device there is still no stage 1950 ms after StartGame, so finding one at 1200 shows that
  // the shorter wait was used.
  Run(1200);
  EXPECT_TRUE(root->CurrentStage);
}

TEST_F(AppTest, StageFinishCountsOnlyARegularMatch) {
  struct Case {
    const char* name;
    bool hardQuit;
    bool adShown;
  };
  for (auto c : {Case{"regular", false, true}, Case{"hard quit", true, false}}) {
    SCOPED_TRACE(c.name);
    StartToHome();
    root->StartGame(false);
    Run(2100);
    ASSERT_TRUE(root->CurrentStage);
    // The flag has to be set before STAGE_FINISH goes out, because the root handles the event at
    // once and has let go of the stage when the dispatch returns. The cast is unchecked and relies
    // on the fixture supplying a QuickStage.
    static_cast<QuickStage&>(*root->CurrentStage).hardQuitted = c.hardQuit;
    root->CurrentStage->DispatchEventWith(match::StageEvent::STAGE_FINISH);
    EXPECT_FALSE(root->CurrentStage);
    EXPECT_FALSE(app::Hedgewick::InGame);
    EXPECT_EQ(root->MustShowOffers, !c.hardQuit);
    EXPECT_EQ(rate->count, c.hardQuit ? 0 : 1);
    Run(5100);
    EXPECT_EQ(ads->shown.size(), c.adShown ? 1u : 0u);
    if (c.adShown) {
      EXPECT_FALSE(root->IsRegularAppInBackgroundCycle);
      // The ads layer ends without having started anything: home screen at once.
      ads->DispatchEventWith(svc::IAdsManager::AD_FINISH, false, false);
      EXPECT_TRUE(root->IsRegularAppInBackgroundCycle);
    } else {
      Run(100);
    }
    EXPECT_TRUE(root->HomeScreenMain);
    game.reset();
    rate->count = 0;
    ads->shown.clear();
    root.reset();
  }
}

TEST_F(AppTest, AnOffersFlagLeftSetByAnEarlierMatchCountsNothingForAQuitMatch) {
  StartToHome();
  // The order matters and the game is kept between passes: the regular match sets MustShowOffers,
  // and the quit match then runs with it still set. The totals after the loop therefore cover both
  // matches.
  for (bool hardQuit : {false, true}) {
    SCOPED_TRACE(hardQuit ? "quit" : "regular");
    root->StartGame(false);
    Run(2100);
    ASSERT_TRUE(root->CurrentStage);
    static_cast<QuickStage&>(*root->CurrentStage).hardQuitted = hardQuit;
    root->CurrentStage->DispatchEventWith(match::StageEvent::STAGE_FINISH);
    Run(5100);
    if (!hardQuit) ads->DispatchEventWith(svc::IAdsManager::AD_FINISH, false, false);
    Run(200);
    ASSERT_TRUE(root->HomeScreenMain);
    EXPECT_TRUE(root->MustShowOffers) << "no home screen has shown the offers yet";
  }
  EXPECT_EQ(rate->count, 1) << "the quit match is not counted for the rate prompt";
  EXPECT_EQ(ads->shown.size(), 1u) << "and shows no ad";
}

TEST_F(AppTest, ABackgroundWhileAnOnlineMatchStartsKeepsTheMatch) {
  struct Case {
    double away;
    bool survives;
  };
  for (auto c : {Case{600, true}, Case{12000, false}}) {
    SCOPED_TRACE(c.away);
    StartToHome();
    // Far from the clock's start, so that an absence measured from no stamp at all would be long.
    h.Clock().Advance(60000);
    root->StartGame(true);
    Run(300);  // the stage is not there yet
    ASSERT_FALSE(root->CurrentStage);
    h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
    Run(c.away);
    h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
    Run(3000);
    EXPECT_EQ(static_cast<bool>(root->CurrentStage), c.survives);
    EXPECT_EQ(socket->calls.front(), "StopKeepAlive") << "the online match's absence counts from its start";
    // These settings are static and outlive the game, so the online flag would otherwise carry
    // over into the next case.
    mp::MultiplayerSettings::Reset();
    socket->calls.clear();
    game.reset();
  }
}

TEST_F(AppTest, TheCoverShowsTheLoadingTitleAndCoversTheWholeStage) {
  // 1600 x 900 gives a stage of 711.1 points, which no whole number of pixels matches.
  h.App().SetScreen({1600, 900, 160});
  StartToHome();
  root->StartGame(false);
  ASSERT_TRUE(root->HasCover());
  EXPECT_EQ(loadingTitles, 1) << "the loading title was drawn into the cover";
  EXPECT_EQ(vodurozarorezi::popups::PopUpManager::AllPopUp()->size(), 0u) << "and taken away at once";
  auto stage = entry->RendererInstance()->GetStage();
  // The stage is 400 points high, so 900 pixels give a scale of 2.25 and a width of 1600 / 2.25 =
  // 711.1. A cover cut down to 711 would leave a strip of the stage open at the edge.
  EXPECT_GE(root->Cover()->Width(), stage->StageWidth());
  EXPECT_GE(root->Cover()->Height(), stage->StageHeight());
  EXPECT_EQ(root->Cover()->scaleX, 1) << "drawn at its own size, never stretched";
}

TEST_F(AppTest, BackgroundDuringStartGameKeepsOneScreen) {
  StartToHome();
  root->StartGame(false);
  Run(300);
  h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
  // Two events announce one trip to the background, and the single ACTIVATE below must be enough
  // to end it.
  h.Lifecycle(platform::runtime::LifecycleEvent::SUSPEND);
  Run(100);
  EXPECT_TRUE(root->IsAppInBackground());
  h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
  Run(3000);
  EXPECT_FALSE(root->IsAppInBackground());
  EXPECT_TRUE(root->CurrentStage);
  EXPECT_FALSE(root->HomeScreenMain);
  // Still the one registration from start-up: a match that is being started is carried on, while
  // the same absence on the home screen registers again.
  EXPECT_EQ(manager->Count("RegisterUser"), 1);
}

TEST_F(AppTest, RegularCycleOnTheHomeScreenRebuildsThroughRegistration) {
  StartToHome();
  h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
  Run(100);
  EXPECT_EQ(manager->Count("DisconnectNotifications"), 1);
  EXPECT_FALSE(root->ShopTimeBasedUpgradeManager);
  h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
  Run(600);
  // Coming back takes the old home screen down and registers anew. No new one appears until
  // BackEndReady is called, and the splash screen fills the gap.
  EXPECT_FALSE(root->HomeScreenMain);
  EXPECT_TRUE(entry->IsSplashScreenUp());
  EXPECT_EQ(manager->Count("RegisterUser"), 2);
  root->BackEndReady(true);
  Run(200);
  // The quick home screen is loaded at once; GameTest follows the real one under the launch image.
  ASSERT_TRUE(root->HomeScreenMain);
  ASSERT_TRUE(RunUntilHomeLoaded());
  EXPECT_FALSE(entry->IsSplashScreenUp());
}

TEST_F(AppTest, OnlineMatchSurvivesAShortAbsenceOnly) {
  for (double away : {6000.0, 12000.0}) {
    SCOPED_TRACE(away);
    StartToHome();
    root->StartGame(false);
    Run(2100);
    ASSERT_TRUE(root->CurrentStage);
    // Setting the flag by hand makes a locally started match count as online for the absence rule,
    // without going through an online start.
    mp::MultiplayerSettings::OnlineGame = true;
    h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
    Run(away);
    h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
    Run(600);
    // 10000 only separates the two cases, 6000 kept and 12000 dropped. The test pins the limit no
    // closer than between those values.
    EXPECT_EQ(static_cast<bool>(root->CurrentStage), away < 10000);
    mp::MultiplayerSettings::Reset();
    game.reset();
  }
}

TEST_F(AppTest, PortraitHoldsEverythingBackUntilTurned) {
  h.App().SetScreen({400, 711, 160});
  Start();
  Run(3000);
  EXPECT_FALSE(entry->RendererInstance());
  EXPECT_FALSE(entry->IsSplashScreenUp());
  h.App().SetScreen({711, 400, 160});
  Run(200);
  ASSERT_TRUE(entry->RendererInstance());
  // The divisor is the scale, screen height over the 400 points of stage height. It is 1 here, so
  // the stage is as wide as the screen.
  EXPECT_NEAR(entry->RendererInstance()->GetStage()->StageWidth(), 711.0 / (400.0 / 400), 0.01);
  EXPECT_DOUBLE_EQ(entry->RendererInstance()->GetStage()->StageHeight(), 400);
  Run(1000);
  EXPECT_TRUE(entry->IsSplashScreenUp());
}

TEST_F(AppTest, ASquareScreenCountsAsLandscape) {
  h.App().SetScreen({600, 600, 160});
  Start();
  Run(1300);
  ASSERT_TRUE(entry->RendererInstance()) << "width >= height is landscape";
  // The scale is 600 / 400 = 1.5, which makes the 600 pixel width 400 points.
  EXPECT_DOUBLE_EQ(entry->RendererInstance()->GetStage()->StageWidth(), 400);
  EXPECT_TRUE(entry->IsSplashScreenUp());
}

}  // namespace app_test
