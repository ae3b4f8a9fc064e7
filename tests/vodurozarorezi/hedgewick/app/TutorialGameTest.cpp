// The stage tutorial in the real program: a new guest's first run plays it through with the
// taps a player gives, from the first step to the home screen; a quit from the in-match settings
// in the middle of a timed step ends it for good with nothing of it left running.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "GameFixture.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace app_test {
namespace {

using vodurozarorezi::hedgewick::tutorial::GameTutorial;
using Point = platform::display::Point;

class TutorialGameTest : public GameFixture {
 protected:
  static GameTutorial* Director() { return GameTutorial::Exists() ? GameTutorial::getInstance() : nullptr; }
  static double Index() {
    auto* d = Director();
    return d && d->CurrentStoryboard() ? d->CurrentStoryboard()->Index : -1;
  }
  static Stage* CurrentStage() { return Stage::getCurrentStage(); }

  // A new guest's first run, up to the first step of the stage tutorial.
  void BootIntoTutorial() {
    Boot(true);
    ASSERT_TRUE(RunUntil([&] { return !backOffice.registrations.empty(); })) << "sign-in ends, then registration";
    backOffice.AnswerRegistration(true);
    ASSERT_TRUE(RunUntil([] { return Index() == 1; }, 200000, 5)) << "the tutorial stage loads and step 1 starts";
    EXPECT_EQ(Root().HomeScreenMain, nullptr) << "the tutorial comes in place of the home screen";
  }

  void TapAt(Point at) { h.Tap(at.x, at.y); }
  // A tap far from the options button and from every control the steps point at.
  void TapAnywhere() { h.Tap(355, 110); }

  bool WaitTapsTaken() {
    return RunUntil([] { return Director() && !Director()->TapIgnored(); }, 200);
  }

  // Gives the current step what it waits for; true once the script has moved past it.
  bool PlayStep() {
    const double index = Index();
    auto* d = Director();
    if (!d || index < 0) return false;
    if (!WaitTapsTaken()) return false;
    auto* stage = CurrentStage();
    auto hud = stage ? stage->Hud() : nullptr;
    const auto step = d->CurrentStoryboard();
    const auto arrowShown = [&] { return d->Arrow() && d->Arrow()->IsShown(); };
    if (index == 2 || index == 12 || index == 18 || index == 21) {
      if (!RunUntil(arrowShown, 200)) return false;
      TapAt(step->ArrowPos);
    } else if (index == 13) {
      // The ghost is dragged from where it stands onto the tile the arrow moves to.
      auto ghost = stage->TrapGhost();
      if (!ghost) return false;
      const Point from = Middle(*ghost);
      h.Touch(7, platform::core::TouchPhase::Began, from.x, from.y);
      h.Step(2, 50);
      auto arrowDisplay = d->Arrow()->Armature()->Display();
      const Point to{arrowDisplay->x, arrowDisplay->y - 4};
      for (int i = 1; i <= 8; ++i) {
        h.Touch(7, platform::core::TouchPhase::Moved, from.x + (to.x - from.x) * i / 8,
                from.y + (to.y - from.y) * i / 8);
        h.Step(1, 50);
      }
      h.Touch(7, platform::core::TouchPhase::Ended, to.x, to.y);
    } else if (index == 14) {
      auto setter = stage->StageTrapSetter();
      if (!setter || !setter->AcceptTrapImage()) return false;
      TapOn(h, setter->AcceptTrapImage());
    } else if (index == 19 || index == 22) {
      TapOn(h, hud->AttackButton()->display());
    } else if (index == 24 || index == 26) {
      // They go on by themselves.
    } else if (index == 32) {
      TapAnywhere();
      // Free play: the hero fights the tutorial wave until the camera is at the house.
      for (int i = 0; i < 400 && Index() == 32; ++i) {
        Run(500);
        if (hud && hud->AttackButton()->display()->visible) TapOn(h, hud->AttackButton()->display());
      }
    } else {
      TapAnywhere();
    }
    return RunUntil([&] { return Index() != index; }, 2000);
  }

  // Plays on until the current step is `index` (the script's order of steps).
  bool PlayTo(double index) {
    for (int guard = 0; guard < 60 && Index() != index; ++guard) {
      const double before = Index();
      if (!PlayStep()) {
        ADD_FAILURE() << "the script stopped at step " << before;
        return false;
      }
    }
    return Index() == index;
  }

  // The quit of the in-match settings, with the taps a player gives.
  void QuitFromSettings() {
    auto* d = Director();
    ASSERT_TRUE(d);
    TapAt(d->OptionsPoint());
    ASSERT_TRUE(RunUntil([] { return CurrentStage() && CurrentStage()->Hud()->HudSettingsPanel(); }, 100));
    auto panel = std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::SettingsPanel>(
        CurrentStage()->Hud()->HudSettingsPanel());
    ASSERT_TRUE(panel && panel->QuitButton());
    Run(600);
    ASSERT_TRUE(TapOn(h, panel->QuitButton()->display));
    ASSERT_TRUE(RunUntil([&] { return panel->YesButton() != nullptr; }, 100));
    Run(600);
    ASSERT_TRUE(TapOn(h, panel->YesButton()->display));
  }
};

TEST_F(TutorialGameTest, ANewPlayerIsLedThroughTheStageAndThenNeverAgain) {
  BootIntoTutorial();
  auto* stage = CurrentStage();
  ASSERT_TRUE(stage);
  EXPECT_FALSE(stage->Spawner()->Active) << "no wave before the free play";
  // A tap in the first half second of a step does nothing.
  TapAnywhere();
  h.Step(2, 50);
  EXPECT_EQ(Index(), 1);
  ASSERT_TRUE(PlayTo(2));
  // While the arrow waits, a tap on the map beside it neither moves the hero nor advances.
  ASSERT_TRUE(WaitTapsTaken());
  const auto heroTile = stage->MainPlayerTile();
  h.Tap(60, 60);
  Run(1000);
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(stage->MainPlayerTile(), heroTile) << "the overlay keeps the map from the tap";
  ASSERT_TRUE(PlayTo(14.1));
  EXPECT_EQ(stage->Hud()->BottomPanel()->EnergyBar()->BarSprite()->Filter() != nullptr, true)
      << "the energy bar glows while it is explained";
  ASSERT_TRUE(PlayTo(15));
  EXPECT_EQ(stage->Hud()->BottomPanel()->EnergyBar()->BarSprite()->Filter(), nullptr) << "and is put back";
  ASSERT_TRUE(PlayTo(33));
  EXPECT_TRUE(Root().Settings->ShowGameTutorial) << "cleared only at the end";
  ASSERT_TRUE(WaitTapsTaken());
  TapAnywhere();
  ASSERT_TRUE(RunUntil([&] { return HomeReady(); }, 200000, 5)) << "the cloud closes into the home screen";
  EXPECT_FALSE(Root().CurrentStage);
  EXPECT_FALSE(Root().Settings->ShowGameTutorial);
  EXPECT_FALSE(Root().Settings->ShowHomescreenTutorial);

  // A returning player goes straight home.
  game.reset();
  backOffice.registrations.clear();
  Boot(true);
  ASSERT_TRUE(RunUntil([&] { return !backOffice.registrations.empty(); }));
  backOffice.AnswerRegistration(true);
  ASSERT_TRUE(RunUntil([&] { return HomeReady() || CurrentStage() != nullptr; }, 200000, 5));
  EXPECT_TRUE(HomeReady());
  EXPECT_FALSE(CurrentStage());
}

// A quit from the settings in the middle of a step that waits on delayed calls, walks or the
// wave: the tutorial ends at once for good, and nothing it scheduled fires on what follows.
class TutorialQuitTest : public TutorialGameTest, public ::testing::WithParamInterface<double> {};

TEST_P(TutorialQuitTest, AQuitMidStepLeavesNothingRunning) {
  const double step = GetParam();
  BootIntoTutorial();
  ASSERT_TRUE(PlayTo(step));
  auto* d = Director();
  ASSERT_TRUE(WaitTapsTaken());
  // Into the step's timed part: its tap (11, 16, 32) or its own wait (26), then a moment.
  if (step == 11 || step == 16 || step == 32) TapAnywhere();
  Run(step == 26 ? 500 : 700);
  ASSERT_EQ(Index(), step) << "still in the middle of the step";
  const auto generation = d->Generation();
  QuitFromSettings();
  ASSERT_TRUE(RunUntil([&] { return HomeReady(); }, 200000, 5)) << "a quit goes home through the cloud";
  EXPECT_NE(d->Generation(), generation);
  EXPECT_FALSE(Root().Settings->ShowGameTutorial) << "a quit ends the stage tutorial for good";
  EXPECT_EQ(d->CurrentStoryboard(), nullptr);
  EXPECT_TRUE(d->Steps().TutorialStoryboards().empty());
  auto home = Root().HomeScreenMain;
  // Long after every delay the script had: the same home screen, no stage, no step.
  Run(10000);
  EXPECT_EQ(Root().HomeScreenMain, home);
  EXPECT_FALSE(CurrentStage());
  EXPECT_EQ(d->CurrentStoryboard(), nullptr);
}

// The player's process dies (kill -9) in the middle of the stage tutorial, at a step the child
// run names; the next start resumes where the save says: the tutorial again from its first step,
// on the same new save, with nothing paid twice.
constexpr const char* KILL_FOLDER = "HW_TUTORIAL_KILL_FOLDER";
constexpr const char* KILL_STEP = "HW_TUTORIAL_KILL_STEP";

TEST_F(TutorialGameTest, KilledChild) {
  const char* shared = std::getenv(KILL_FOLDER);
  if (!shared) GTEST_SKIP() << "run by AKilledTutorialResumesWhereTheSaveSays";
  vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
  vodurozarorezi::utils::SharedObjectManager::SetStore(
      platform::store::LocalStore::Open(std::filesystem::path(shared) / "store.db"));
  BootIntoTutorial();
  ASSERT_TRUE(PlayTo(std::atof(std::getenv(KILL_STEP))));
  Run(300);
  raise(SIGKILL);
}

TEST_F(TutorialGameTest, AKilledTutorialResumesWhereTheSaveSays) {
  for (const char* step : {"11", "26"}) {
    SCOPED_TRACE(std::string("killed at step ") + step);
    const auto shared = folder / (std::string("killed-") + step);
    std::filesystem::create_directories(shared);
    const pid_t child = fork();
    if (child == 0) {
      setenv(KILL_FOLDER, shared.c_str(), 1);
      setenv(KILL_STEP, step, 1);
      execl("/proc/self/exe", "tests_hw_app", "--gtest_filter=TutorialGameTest.KilledChild", nullptr);
      _exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child reached the step and was killed";
    vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
    vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(shared / "store.db"));
    game.reset();
    backOffice.registrations.clear();
    BootIntoTutorial();
    EXPECT_TRUE(Root().Settings->ShowGameTutorial);
    EXPECT_EQ(Root().Shop->TotalCoins, 1200) << "the stage tutorial pays nothing, killed or not";
    EXPECT_EQ(Root().Shop->TotalDiamonds, 80);
    game.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(TimedSteps, TutorialQuitTest, ::testing::Values(2.0, 11.0, 16.0, 26.0, 32.0),
                         [](const auto& info) { return "Step" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
}  // namespace app_test
