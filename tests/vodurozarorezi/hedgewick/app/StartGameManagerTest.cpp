/*
 * Checks how the launcher opens a pre-game panel, reports its outcome and queues further requests.
 * The panel factory is replaced by a double, and the test completes the panel by dispatching on
 * it. Launcher and pop-up manager events go into one log, so their order can be compared. Closing
 * takes simulated time, so the tests run the clock between a completion and its report.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "vodurozarorezi/events/PopUpEvent.h"

namespace app_test {

namespace {
// A pre-game panel of a fixed size that closes as the real one does; the test completes it.
class PanelDouble : public platform::display::Sprite, public svc::IPreGamePanel {
 public:
  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return 320; }
  double PanelHeight() const override { return 180; }
  // The callback holds a shared pointer to the panel, which keeps it alive until the manager has
  // removed it. The close event goes out before Dispose, so listeners hear it while the panel is
  // still whole. Its data is false, meaning an ordinary close.
  void Close() override {
    auto self = std::dynamic_pointer_cast<vodurozarorezi::popups::IPopUp>(shared_from_this());
    vodurozarorezi::popups::PopUpManager::RemovePopUp(self, [this, self] {
      DispatchEventWith(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, false, false);
      Dispose();
    });
  }
  // Sends the close event at once with true as its data, which marks it as forced. It runs no
  // closing animation and does not remove the panel itself.
  void ForceClose() override { DispatchEventWith(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, false, true); }
  void Dispose() override { Sprite::Dispose(); }
};
}  // namespace

class StartGameManagerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartToHome();
    launcher = app::StartGameManager::getInstance();
    // Ignores the requested type and makes a new double for each call, so two requests can be told
    // apart by their panel pointers.
    launcher->SetPanelFactory([](std::int32_t) { return std::make_shared<PanelDouble>(); });
    for (const auto& type : {app::StartGameEvent::PLAY_OFFLINE, app::StartGameEvent::PLAY_MULTIPLAYER}) {
      launcher->AddEventListener(
          type, [this](platform::core::Event& e) { log.push_back(e.type); }, 0, this);
    }
    vodurozarorezi::popups::PopUpManager::addEventListener(
        vodurozarorezi::events::PopUpEvent::POPUP_CLOSE,
        [this](platform::core::Event&) { log.push_back("manager close"); }, 100, this);
  }
  void TearDown() override {
    // The listener captures this fixture while the manager is reached statically, so it must be
    // removed before the fixture goes away.
    vodurozarorezi::popups::PopUpManager::removeEventListenersOf(this);
    AppTest::TearDown();
  }
  app::StartGameManager* launcher = nullptr;
  std::vector<std::string> log;
};

TEST_F(StartGameManagerTest, CompletionReportsAfterThePanelIsGone) {
  launcher->StartNewGame(app::StartGameManager::PLAY_OFFLINE);
  auto panel = launcher->PreGamePanelInstance();
  ASSERT_TRUE(panel);
  // Shown with the game's standard options: centred and fitted to the screen.
  auto options = vodurozarorezi::popups::PopUpManager::CurrentOptions();
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->CenterToScreen);
  EXPECT_TRUE(options->ResizeToScreen);
  EXPECT_EQ(options->ResizeScaleRatio, 1);
  EXPECT_EQ(options->Width, panel->PanelWidth());
  panel->Dispatcher().DispatchEventWith(svc::IPreGamePanel::COMPLETED);
  EXPECT_FALSE(launcher->PreGamePanelInstance());
  // The launcher lets go of the panel at once but reports nothing until the close has finished.
  EXPECT_TRUE(log.empty());
  Run(700);
  // Fatal, because the next two lines index into the log.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "play_offline");
  EXPECT_EQ(log[1], "manager close");
  Run(1500);
  // The match starts later than the report, hence the further 1500 ms.
  EXPECT_TRUE(app::Hedgewick::InGame);
}

TEST_F(StartGameManagerTest, RequestsWhileAPanelIsOpenAreQueued) {
  launcher->StartNewGame(app::StartGameManager::PLAY_OFFLINE);
  auto first = launcher->PreGamePanelInstance();
  launcher->StartNewGame(app::StartGameManager::PLAY_MATCHMAKING);
  launcher->StartNewGame(app::StartGameManager::IN_GAME_PANEL);
  // The type follows the latest request even while that request is still queued. It goes back to
  // matchmaking below, when the second panel opens.
  EXPECT_EQ(app::StartGameManager::GameType, app::StartGameManager::IN_GAME_PANEL);
  EXPECT_EQ(launcher->QueuedRequests(), 2u);
  // Nothing here closes the first panel: the requests made while it was open are what send it
  // away.
  Run(700);  // the close animation, then 0.1 s
  auto second = launcher->PreGamePanelInstance();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(app::StartGameManager::GameType, app::StartGameManager::PLAY_MATCHMAKING);
  // Completing the second discards the third.
  second->Dispatcher().DispatchEventWith(svc::IPreGamePanel::COMPLETED);
  Run(1000);
  EXPECT_FALSE(launcher->PreGamePanelInstance());
  EXPECT_EQ(launcher->QueuedRequests(), 0u);
  // Searched for instead of indexed, because the close of the first panel has already put entries
  // into the log.
  EXPECT_NE(std::find(log.begin(), log.end(), "play_multiplayer"), log.end());
}

TEST_F(StartGameManagerTest, AForcedCloseIsPassedOnAndLeavesTheLauncherIdle) {
  std::vector<bool> closes;
  launcher->AddEventListener(
      vodurozarorezi::events::PopUpEvent::POPUP_CLOSE,
      [&](platform::core::Event& e) { closes.push_back(vodurozarorezi::events::PopUpEvent::ParamsTrue(e)); }, 0, this);
  launcher->StartNewGame(app::StartGameManager::PLAY_OFFLINE);
  // The clock is not run after this call, so the forced close has to reach the launcher's
  // listeners synchronously.
  vodurozarorezi::popups::PopUpManager::RemoveAllPopUps();
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_FALSE(launcher->PreGamePanelInstance());
  // An empty queue together with a panel shows that this request opened directly and was not held
  // behind the one removed.
  launcher->StartNewGame(app::StartGameManager::PLAY_MATCHMAKING);
  EXPECT_TRUE(launcher->PreGamePanelInstance());
  EXPECT_EQ(launcher->QueuedRequests(), 0u);
  // The listener refers to a local vector, so it has to go before the test returns.
  launcher->RemoveEventListener(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, this);
}

}  // namespace app_test
