// The launch screen, the home placeholder and the match as the player sees them, compared with the
// committed references; a mismatch writes the actual picture into the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AppFixture.h"
#include "Pictures.h"
#include "platform/image/PixelImage.h"
#include "vodurozarorezi/hedgewick/app/services/StageEvent.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"

namespace app_test {

using vodurozarorezi::hedgewick::stages::Stage;

TEST_F(AppTest, LaunchHomeAndStageLookAsExpected) {
  ASSERT_TRUE(h.Ready());
  auto save = std::make_shared<vodurozarorezi::hedgewick::save::HedgewickSave>();
  save->Settings = std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
  save->Settings->ShowGameTutorial = false;
  save->Settings->ShowHomescreenTutorial = false;
  save->Settings->Lang = "en";
  store->record->GameData = save;
  platform::runtime::Device::SetLanguage("en");
  Start();
  Run(200);
  ASSERT_TRUE(entry->IsSplashScreenUp());
  ASSERT_TRUE(entry->LoadingText) << "the caption font is built with the assets";
  EXPECT_EQ(entry->LoadingText->Text(), "Connecting...");
  ExpectLooksLike(h.ReadFramebuffer(), "launch");

  Run(1000);
  ASSERT_TRUE(root);
  assets->Complete();
  signIn->Finish(false);
  root->BackEndReady(true);
  Run(200);
  ASSERT_TRUE(root->HomeScreenMain);
  EXPECT_FALSE(entry->IsSplashScreenUp());
  ExpectLooksLike(h.ReadFramebuffer(), "home");

  // A key in the home placeholder opens the pre-game panel, a key there plays.
  h.Key('a');
  Run(700);
  ASSERT_TRUE(app::StartGameManager::getInstance()->PreGamePanelInstance());
  h.Key('a');
  // The bundle decodes on a worker thread: frames wait for it in real time.
  for (int i = 0; i < 400000 && !(Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted); ++i) {
    h.Step(1, 5);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_TRUE(Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted);
  Run(3000);
  ASSERT_TRUE(root->CurrentStage);
  EXPECT_FALSE(root->HomeScreenMain);
  EXPECT_FALSE(root->HasCover());
  ExpectLooksLike(h.ReadFramebuffer(), "stage");

  // The house falls; a key on the end-of-stage panel leaves under the cloud; no ad network shows
  // anything, so home follows.
  Stage::getCurrentStage()->UpdateHouseHealth(0);
  Run(100);
  h.Key('a');
  for (int i = 0; i < 8000 && root->CurrentStage; ++i) h.Step(1, 5);
  EXPECT_FALSE(root->CurrentStage);
  ads->DispatchEventWith(svc::IAdsManager::AD_FINISH, false, false);
  Run(200);
  EXPECT_TRUE(root->HomeScreenMain);
}

}  // namespace app_test
