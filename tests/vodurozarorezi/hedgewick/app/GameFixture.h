// The real program under the harness as ./run starts it (phone profile, the local stand-ins, the
// real global bundle), with a scripted back office and the manual clock, and the steps the game's
// harness tests share: the boot to the home screen and the end of a match.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FlowTaps.h"
#include "TutorialSkip.h"
#include "harness/Harness.h"
#include "platform/runtime/Device.h"
#include "platform/store/LocalStore.h"
#include "support/backoffice/FakeBackOffice.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace app_test {

class GameFixture : public ::testing::Test {
 protected:
  using Stage = vodurozarorezi::hedgewick::stages::Stage;

  void SetUp() override {
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    platform::runtime::Device::SetLanguage("en");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(HW_TEST_BINARY_DIR) / (std::string("game-") + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(folder / "store.db"));
    vodurozarorezi::userprofile::ProfileServices::Current().BackOffice = &backOffice;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(HW_APP_INSTALL_DIR);
  }
  void TearDown() override {
    game.reset();
    vodurozarorezi::popups::PopUpManager::Reset();
    vodurozarorezi::userprofile::ProfileServices::Current().BackOffice = nullptr;
    vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
    std::filesystem::current_path(previous);
    platform::runtime::Device::ResetToDefaults();
  }

  // Frames of frameMs until done (the loader decodes on a worker thread, so waits count frames).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000, double frameMs = 50) {
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step(1, frameMs);
    return done();
  }
  void Run(double ms) { h.Step(static_cast<int>(ms / 50), 50); }
  vodurozarorezi::hedgewick::app::Hedgewick& Root() { return *game->Root(); }
  vodurozarorezi::hedgewick::app::LocalStandIns& StandIns() { return *game->StandIns(); }
  bool HomeReady() {
    auto* root = game->Root();
    return root && root->HomeScreenMain && root->HomeScreenMain->IsHomescreenAnimationCompleted();
  }
  void Type(const std::string& text) {
    for (char c : text) h.Key(c);
    h.Step(1, 50);
  }

  // Starts the program; with playTutorial a new guest's first run plays the stage tutorial.
  void Boot(bool playTutorial = false) {
    game = std::make_unique<vodurozarorezi::hedgewick::app::LocalApp>(
        h.App(), ".", folder / "analytics.jsonl",
        playTutorial ? vodurozarorezi::hedgewick::app::LocalApp::ServiceChange{} : SkipStageTutorial);
  }

  // Starts the program and answers its first registration: a new guest on the home screen.
  void BootToHome() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return !backOffice.registrations.empty(); })) << "sign-in ends, then registration";
    backOffice.AnswerRegistration(true);
    // Short frames: the bundle decodes on a worker thread, whatever time the frames stand for.
    ASSERT_TRUE(RunUntil([&] { return HomeReady(); }, 200000, 5));
    Run(200);
  }

  // Waits for the match to be in play, lets the house fall and leaves from the end panel.
  void EndTheMatch() {
    ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
    Stage::getCurrentStage()->UpdateHouseHealth(0);
    ASSERT_TRUE(RunUntil([] { return OpenEndStagePanel() != nullptr; }, 100));
    Run(100);
    ASSERT_TRUE(TapLeave(h));  // leave
  }

  harness::Harness h{[] {
    auto o = harness::Harness::DefaultOptions();
    o.width = 711;
    o.height = 400;
    return o;
  }()};
  vodurozarorezi::backoffice::fakes::FakeBackOffice backOffice;
  std::filesystem::path folder;
  std::filesystem::path previous;
  std::unique_ptr<vodurozarorezi::hedgewick::app::LocalApp> game;
};

}  // namespace app_test
