// The game as the app wires it: the real global bundle from the built assets, the device
// profile in a store of its own, game-service sign-in failing without a service, and
// registration ending offline; keys start the stage placeholder and lead back home.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Harness.h"
#include "platform/runtime/Device.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace {

namespace app = vodurozarorezi::hedgewick::app;

class LocalAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    folder = std::filesystem::path(HW_TEST_BINARY_DIR) / "localapp";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(folder / "store.db"));
    previous = std::filesystem::current_path();
    std::filesystem::current_path(HW_APP_INSTALL_DIR);
  }
  void TearDown() override {
    game.reset();
    app::StartGameManager::Destroy();
    vodurozarorezi::popups::PopUpManager::Reset();
    vodurozarorezi::userprofile::UserProfile::DropInstance();
    vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
    std::filesystem::current_path(previous);
    platform::runtime::Device::ResetToDefaults();
  }
  // The loader decodes on a worker thread, so the first wait is bounded by frames rather than
  // by the manual clock alone.
  void RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step(1, 50);
  }

  harness::Harness h{[] {
    auto o = harness::Harness::DefaultOptions();
    o.width = 711;
    o.height = 400;
    return o;
  }()};
  std::filesystem::path folder;
  std::filesystem::path previous;
  std::unique_ptr<app::LocalApp> game;
};

TEST_F(LocalAppTest, StartsOfflineIntoTheHomePlaceholderAndPlaysAStage) {
  game = std::make_unique<app::LocalApp>(h.App(), ".");
  h.Step(4, 50);
  EXPECT_TRUE(game->Entry().IsSplashScreenUp());
  RunUntil([&] { return game->Root() && game->Root()->HomeScreenMain; }, 6000);
  auto* root = game->Root();
  ASSERT_TRUE(root && root->HomeScreenMain);
  EXPECT_FALSE(root->CurrentStage);
  EXPECT_TRUE(root->OfflineMode());
  EXPECT_EQ(root->Shop->TotalCoins, 1200);
  EXPECT_FALSE(root->Settings->ShowGameTutorial) << "the stage tutorial ended at once and was saved";
  h.Step(4, 50);
  EXPECT_FALSE(root->Settings->ShowHomescreenTutorial) << "so did the home-screen tutorial";
  EXPECT_FALSE(root->HasCover());
  EXPECT_FALSE(game->Entry().IsSplashScreenUp());
  h.Key('x');
  h.Step(14, 50);
  ASSERT_TRUE(app::StartGameManager::getInstance()->PreGamePanelInstance());
  h.Key('x');
  RunUntil([&] { return root->CurrentStage != nullptr; }, 200);
  ASSERT_TRUE(root->CurrentStage);
  EXPECT_FALSE(root->HomeScreenMain);
  h.Step(6, 50);
  EXPECT_FALSE(root->HasCover());
  h.Key('x');
  // A regular match ends with the end-of-game video of the local ad network.
  auto* vungle = game->StandIns()->AdNetwork("ad_vungle");
  ASSERT_NE(vungle, nullptr);
  RunUntil([&] { return vungle->Panel() != nullptr; }, 200);
  ASSERT_NE(vungle->Panel(), nullptr);
  h.Step(120, 50);
  vungle->Close();
  RunUntil([&] { return root->HomeScreenMain != nullptr; }, 400);
  EXPECT_TRUE(root->HomeScreenMain);
  EXPECT_FALSE(root->CurrentStage);
  EXPECT_TRUE(root->MustShowOffers);
}

}  // namespace
