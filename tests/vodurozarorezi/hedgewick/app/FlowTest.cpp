/*
 * Checks the decisions the root takes on its way to the home screen or the tutorial stage, and
 * from a finished stage back home. Most tests prepare the fake store's profile and save first,
 * then let assets, sign-in and BackEndReady finish in an order they choose. Whether the save's
 * ShowGameTutorial is still set decides where BackEndReady leads: to the tutorial stage, or to the
 * home screen once it is false. Reloading the home screen within a run shows which steps happen
 * once and which are repeated.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"

namespace app_test {

using platform::runtime::LifecycleEvent;

// A home screen whose intro is still playing.
class IntroHome : public svc::IHomescreen {
 public:
  // Completes before Load returns, so the test can look at HomeScreenMain right after BackEndReady
  // without running a frame.
  void Load() override { DispatchEventWith(COMPLETE); }
  // Stays false for good, which holds the screen in the state this test is about.
  bool IsHomescreenAnimationCompleted() const override { return false; }
};

TEST_F(AppTest, LeavingDuringTheHomeIntroKeepsTheUpgradesAndTheScreen) {
  Start();
  Run(1100);
  // The factory is swapped once the root exists and before BackEndReady, which builds the home
  // screen with it.
  root->Services().MakeHomescreen = [] { return std::make_shared<IntroHome>(); };
  auto save = std::make_shared<vodurozarorezi::hedgewick::save::HedgewickSave>();
  save->Settings = std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
  save->Settings->ShowGameTutorial = false;
  store->record->GameData = save;
  assets->Complete();
  signIn->Finish(false);
  root->BackEndReady(true);
  auto home = root->HomeScreenMain;
  ASSERT_TRUE(home);
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  Run(100);
  EXPECT_TRUE(root->ShopTimeBasedUpgradeManager);
  h.Lifecycle(LifecycleEvent::ACTIVATE);
  Run(600);
  EXPECT_EQ(root->HomeScreenMain, home);
  EXPECT_EQ(manager->Count("RegisterUser"), 1);
}

TEST_F(AppTest, PlayersListWithTheStageTutorialPending) {
  Start();
  Run(1100);
  // The store's save was not told to skip the tutorial, so InitMultiplayer adds the tutorial's
  // partner as the second player.
  root->BackEndReady(true);
  root->InitMultiplayer();
  const auto& players = mp::MultiplayerSettings::AllPlayersInfo;
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0]->PlayerPosition, 0);
  EXPECT_EQ(players[1]->InfoUser->Id, "tutorialID");
  EXPECT_EQ(players[1]->AssetTypeId, 1);
  EXPECT_EQ(players[1]->PlayerPosition, 1);
}

TEST_F(AppTest, FirstFacebookHomeScreenPaysFiveDiamondsOnce) {
  store->profile->CurrentProfileType = 1;
  store->profile->FacebookId = "42";
  // With the guest's transfer already settled, the first home screen can pay the reward at once;
  // the test below starts without this.
  store->transferDone = true;
  StartToHome();
  ASSERT_TRUE(root->HomeScreenMain);
  EXPECT_EQ(root->Shop->TotalDiamonds, 5);
  EXPECT_EQ(root->Shop->TotalCurrentDiamonds, 5);
  EXPECT_TRUE(store->profile->HasLoggedToFacebookBefore);
  EXPECT_EQ(manager->Count("InitPush"), 1);
  EXPECT_EQ(manager->Count("GiftNotification"), 1);
  root->ForceHomescreenReload(false);
  root->BackEndReady(false);
  ASSERT_TRUE(RunUntilHomeLoaded());
  EXPECT_EQ(root->Shop->TotalDiamonds, 5);
  EXPECT_EQ(manager->Count("InitPush"), 1) << "only the first home screen of the run";
  EXPECT_EQ(manager->Count("InitNotifications"), 2) << "every home screen";
}

TEST_F(AppTest, TheFirstLoginRewardWaitsUntilTheCloudDecidesTheTransfer) {
  store->profile->CurrentProfileType = 1;
  store->profile->FacebookId = "42";
  auto guest = vodurozarorezi::hedgewick::save::HedgewickSave::Create(true);
  guest->Settings->ShowGameTutorial = false;
  store->record->GameData = guest;
  Start();
  Run(1100);
  assets->Complete();
  signIn->Finish(false);
  // A failed fetch does not tell whether the cloud holds a save, so both the transfer and the
  // reward wait; NoSave further down settles it and releases both.
  root->BackEndReady(false, svc::CloudResult::Failed());
  ASSERT_TRUE(RunUntilHomeLoaded());
  EXPECT_EQ(root->Shop->TotalDiamonds, 0) << "no reward while the transfer is undecided";
  EXPECT_FALSE(store->profile->HasLoggedToFacebookBefore);
  EXPECT_EQ(store->transfers, 0);

  root->ForceHomescreenReload(false);
  root->BackEndReady(false, svc::CloudResult::NoSave());  // a later fetch tells: nothing in the cloud
  ASSERT_TRUE(RunUntilHomeLoaded());
  EXPECT_EQ(store->transfers, 1) << "the guest's progress moves now";
  auto fresh = std::dynamic_pointer_cast<vodurozarorezi::hedgewick::save::HedgewickSave>(store->guestRecord->GameData);
  ASSERT_TRUE(fresh);
  ASSERT_EQ(fresh->PlayerUpgrade->Traps.size(), 1u) << "the guest's fresh save owns the first trap";
  EXPECT_EQ(fresh->PlayerUpgrade->Traps[0]->TrapId, 501u);
  EXPECT_EQ(root->Shop->TotalDiamonds, 5);
  EXPECT_TRUE(store->profile->HasLoggedToFacebookBefore);
}

TEST_F(AppTest, TheEndOfTheTutorialStageGoesHomeWithoutAnAd) {
  Start();
  Run(1100);
  assets->Complete();
  root->BackEndReady(true);
  ASSERT_TRUE(root->CurrentStage) << "the tutorial stage, behind the launch image";
  Run(300);
  EXPECT_FALSE(entry->IsSplashScreenUp());
  root->Settings->ShowGameTutorial = false;  // the tutorial marks itself done, then ends the stage
  root->StageFinish();
  EXPECT_FALSE(root->MustShowOffers);
  EXPECT_EQ(rate->count, 0);
  Run(5100);
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_TRUE(root->HomeScreenMain);
}

TEST_F(AppTest, ADisposedRootRunsNoCallItScheduledBefore) {
  Start();
  Run(1100);
  assets->Complete();
  root->BackEndReady(true);
  ASSERT_TRUE(root->CurrentStage);
  Run(300);
  root->Settings->ShowGameTutorial = false;
  root->StageFinish();  // the way home waits for a settled frame rate
  root->Dispose();
  // The test above gets its home screen within this same 5,100 ms, so a call that survived Dispose
  // would have run by now.
  Run(5100);
  EXPECT_FALSE(root->HomeScreenMain) << "the home screen was loaded into a disposed root";
}

}  // namespace app_test
