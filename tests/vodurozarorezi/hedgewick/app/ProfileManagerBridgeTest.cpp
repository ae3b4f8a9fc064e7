// The root with the real profile manager over a scripted back office: registration's outcome
// reaches readiness through the bridge.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "platform/store/LocalStore.h"
#include "support/backoffice/FakeBackOffice.h"
#include "vodurozarorezi/hedgewick/app/LocalProfileStore.h"
#include "vodurozarorezi/hedgewick/app/ProfileManagerBridge.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace app_test {

// Points the process-wide profile services at this test's own back office and bridge. They hold
// plain addresses of what the fixture owns, so TearDown() has to clear them before the members go.
class BridgeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto folder = std::filesystem::path(HW_TEST_BINARY_DIR) / "bridge";
    // A store left by an earlier run would bring back its player, and the test needs one who is
    // not registered yet. The folder is emptied before the store opens its file in it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(folder / "store.db"));
    up::ProfileServices::Current().BackOffice = &backOffice;
    up::ProfileManagerServices::Current().Host = bridge.get();
  }
  void TearDown() override {
    AppTest::TearDown();
    up::UserProfileManager::DropInstance();
    up::UserProfile::DropInstance();
    up::ProfileServices::Current().BackOffice = nullptr;
    up::ProfileManagerServices::Current().Host = nullptr;
    vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
  }
  void StartWithBridge() {
    app::Main::Options options;
    options.installFolder = HW_APP_INSTALL_DIR;
    options.createRoot = [this](platform::app::StageHost& host) {
      auto s = app::LocalApp::MakeServices(host);
      // The fakes are read through the fixture when the root is created, so each start gets the
      // ones the fixture holds at that moment.
      s.GlobalAssets = assets;
      s.GameServices = signIn;
      s.StartGameTutorial = nullptr;
      s.ProfileManager = bridge;
      s.Profile = std::make_shared<app::LocalProfileStore>();
      s.Ads = ads;
      root = app::Hedgewick::Create(h.App(), host, entry.get(), std::move(s));
    };
    entry = std::make_unique<app::Main>(h.App(), std::move(options));
    game = std::make_unique<Game>(this);
    Run(1100);
  }
  vodurozarorezi::backoffice::fakes::FakeBackOffice backOffice;
  std::shared_ptr<app::ProfileManagerBridge> bridge = app::ProfileManagerBridge::Shared();
};

TEST_F(BridgeTest, RegistrationOutcomeLeadsToReadiness) {
  for (bool success : {false, true}) {
    SCOPED_TRACE(success);
    StartWithBridge();
    ASSERT_TRUE(root);
    assets->Complete();
    signIn->Finish(false);
    ASSERT_EQ(backOffice.registrations.size(), 1u);
    // The registration is out but unanswered, and the root has no game data until the answer
    // comes.
    EXPECT_FALSE(root->UserGameData);
    backOffice.AnswerRegistration(success);
    Run(100);
    ASSERT_TRUE(root->UserGameData);
    // A failed registration still leads to readiness, in offline mode; a successful one leaves the
    // game online.
    EXPECT_EQ(root->OfflineMode(), !success);
    EXPECT_TRUE(root->CurrentStage) << "a new player's first screen is the tutorial stage";
    game.reset();
    backOffice.registrations.clear();
    // The manager and the profile outlive the game, so they are dropped for the next round to
    // register again. The used fakes are replaced for the same reason, and the cleared list keeps
    // the expected count at one.
    up::UserProfileManager::DropInstance();
    up::UserProfile::DropInstance();
    assets = std::make_shared<FakeGlobalAssets>();
    signIn = std::make_shared<FakeGameServices>();
  }
}

}  // namespace app_test
