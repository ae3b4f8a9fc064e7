// The launch screen as the player sees it, compared with the committed reference; a mismatch
// writes the actual picture into the build folder. (The home screen's pictures are GameTest's:
// they need the real bundles.)
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "Pictures.h"
#include "platform/image/PixelImage.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"

namespace app_test {

TEST_F(AppTest, LaunchLooksAsExpectedAndGivesWayToTheHomeScreen) {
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
}

}  // namespace app_test
