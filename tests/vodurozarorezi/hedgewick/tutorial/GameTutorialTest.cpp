// The storyboard engine: the routing of taps to the steps (the tap-ignore window, a step's own
// handler before the advance, waits that advance by themselves), the arrow's hit test, the text
// keys, and the script generation that drops every delayed call of an unloaded tutorial.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialStoryboardEvent.h"

namespace vodurozarorezi::hedgewick::tutorial {
namespace {

using Point = platform::display::Point;

// The root as the director sees it, with no display and no tutorial files: steps run without
// characters.
class RootDouble : public ITutorialRoot {
 public:
  // Events and settings are real objects, while the calls that would leave the tutorial are only
  // recorded, so a test can read what the director asked for.
  platform::core::EventDispatcher* Events() override { return &events; }
  platform::display::Stage* DisplayStage() override { return nullptr; }
  platform::display::DisplayObjectContainer* PopupLayer() override { return nullptr; }
  void StartGame(bool online) override { games.push_back(online); }
  void StageFinish() override { ++finishes; }
  std::shared_ptr<settings::GameSettings> Settings() override { return settings; }
  void SaveProfile() override { ++saves; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> TutorialFactory() override { return factory; }
  // Calls back at once, inside the call, and leaves `factory` null: to the director this is a load
  // that finished without bringing any files.
  void LoadTutorialFiles(std::function<void()> loaded) override {
    ++loads;
    if (loaded) loaded();
  }
  void DisposeTutorialFiles() override { ++filesFreed; }
  bool RegisterTutorialSound(const std::string&, const std::string&) override { return false; }
  double DeviceScale() override { return 1; }

  platform::core::EventDispatcher events;
  std::shared_ptr<settings::GameSettings> settings = std::make_shared<settings::GameSettings>();
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::vector<bool> games;
  int finishes = 0, saves = 0, loads = 0, filesFreed = 0;
};

// Gives each test a juggler of its own and a fresh director. Time only moves through Advance, so
// the 0.5 s window and the delays run without real waiting.
class GameTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::tween::Juggler::SetInstance(&juggler);
    // The root is set before getInstance, so the director has it from the moment it is created.
    GameTutorial::SetRoot(root);
    director = GameTutorial::getInstance();
  }
  void TearDown() override {
    // The director and the juggler are reached through statics that outlive the test. The director
    // goes first, while its juggler is still set.
    GameTutorial::Reset();
    platform::tween::Juggler::SetInstance(nullptr);
  }
  void Advance(double seconds) {
    // Steps of 0.05 s, so that delays fire in order and tweens pass through their middle values.
    // The 1e-9 stops rounding in `t` from adding a step: Advance(0.6) makes exactly 12.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) juggler.AdvanceTime(0.05);
  }
  // A script of n plain steps numbered 1..n, whose actions record their start.
  void Script(int n) {
    for (int i = 1; i <= n; ++i) {
      director->AddStoryboard(std::make_shared<StoryboardBase>(
          i, nullptr, TutorialCharacter::CHARACTER_BRO_NORMAL,
          std::vector<StoryboardBase::Action>{[this, i](const StoryboardBase::Args&) { started.push_back(i); }}));
    }
  }
  // -1 stands for no current step; the scripts here number theirs from 1.
  double Index() const { return director->CurrentStoryboard() ? director->CurrentStoryboard()->Index : -1; }

  platform::tween::Juggler juggler;
  std::shared_ptr<RootDouble> root = std::make_shared<RootDouble>();
  GameTutorial* director = nullptr;
  std::vector<int> started;
};

TEST_F(GameTutorialTest, ATapAdvancesOnlyOnceTheStepsFirstHalfSecondIsOver) {
  Script(3);
  director->StartStoryboard();
  ASSERT_EQ(Index(), 1);
  EXPECT_NEAR(director->Overlay()->alpha, 0, 1e-9);
  // No time has passed since the step started, so this tap falls into the window and is dropped.
  director->StageClicked(Point{10, 10});
  EXPECT_EQ(Index(), 1) << "inside the 0.5 s window";
  Advance(0.6);
  EXPECT_NEAR(director->Overlay()->alpha, GameTutorial::tutorialBackAlpha, 1e-9) << "the overlay dims meanwhile";
  director->StageClicked(Point{10, 10});
  EXPECT_EQ(Index(), 2);
  // Step 2 ran its action as it started, and the dropped tap started nothing.
  EXPECT_EQ(started, (std::vector<int>{1, 2}));
}

TEST_F(GameTutorialTest, AStepsHandlerSeesTheTapBeforeTheAdvanceAndCanHoldIt) {
  Script(3);
  director->StartStoryboard();
  Advance(0.6);
  std::vector<Point> seen;
  // Marks the step as waiting: a tap still reaches CallNextClick, but the script doesn't move on.
  director->CallNextStoryboard = false;
  director->CallNextClick = [&](GameTutorial::Tap tap) {
    // The handler can be called without a point, so the tap is checked before it is read.
    if (tap) seen.push_back(*tap);
  };
  director->StageClicked(Point{40, 50});
  EXPECT_EQ(Index(), 1) << "held while the step waits";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].x, 40);
  // A handler that lets the routing advance: one step, not two.
  director->CallNextClick = [&](GameTutorial::Tap) { director->CallNextStoryboard = true; };
  // The flag is read after the handler has run, so a handler that sets it advances the script with
  // this very tap, and only from step 1 to step 2.
  director->StageClicked(Point{40, 50});
  EXPECT_EQ(Index(), 2);
}

TEST_F(GameTutorialTest, AConditionMetInsideTheWindowAdvancesAtTheNextTap) {
  Script(3);
  director->StartStoryboard();
  director->CallNextStoryboard = false;
  // The step's condition is met at 0 s. The advance can't happen yet, so it is remembered in
  // CallNextStoryboard.
  director->GoToNextStoryboard();
  EXPECT_EQ(Index(), 1) << "the step started less than 0.5 s ago";
  EXPECT_TRUE(director->CallNextStoryboard) << "the advance is kept";
  Advance(0.6);
  // The point doesn't matter, since no handler is set; the first tap after the window uses up the
  // kept advance.
  director->StageClicked(Point{300, 300});
  EXPECT_EQ(Index(), 2);
  Advance(0.6);
  // Step 2 waits as well, but its window is already over, so no tap is needed this time.
  director->CallNextStoryboard = false;
  director->GoToNextStoryboard();
  EXPECT_EQ(Index(), 3) << "outside the window a met condition advances at once";
}

TEST_F(GameTutorialTest, TheArrowIsHitLessThanFiftyPointsAwayOnBothAxes) {
  StoryboardBase step(1, nullptr, "");
  step.ArrowPos = {200, 100};
  int hits = 0;
  step.AddEventListener(TutorialStoryboardEvent::ARROW_CLICKED, [&](platform::core::Event&) { ++hits; });
  // The limit is exclusive and holds for each axis on its own: 49.9 away on both is a hit, while
  // exactly 50 on one axis is a miss even with the other at 0.
  const struct {
    Point tap;
    bool hit;
  } cases[] = {{{200, 100}, true},  {{249.9, 149.9}, true}, {{150.1, 50.1}, true},
               {{250, 100}, false}, {{200, 150}, false},    {{150, 100}, false}};
  for (const auto& c : cases) {
    const int before = hits;
    step.CheckIfClickedOnArrow(c.tap);
    EXPECT_EQ(hits - before, c.hit ? 1 : 0) << c.tap.x << ", " << c.tap.y;
  }
  // Three of the six cases hit, so the total must still be 3 after a call without a point.
  step.CheckIfClickedOnArrow(std::nullopt);
  EXPECT_EQ(hits, 3) << "no tap, no hit";
}

TEST_F(GameTutorialTest, StepKeysUseTheShortestNumberAndTheScriptsPrefix) {
  EXPECT_EQ(StoryboardBase(1, nullptr, "").TextKey(), "Tutorial.1");
  // The number is a double, yet its key must carry no padding: 14.1 gives "14.1" and 1 gives "1",
  // or the text would not be found under its key.
  EXPECT_EQ(StoryboardBase(14.1, nullptr, "").TextKey(), "Tutorial.14.1");
  EXPECT_EQ(StoryboardBase(8, nullptr, "", {}, {}, GameTutorial::HOMESCREEN_PREFIX).TextKey(), "Tutorial.Homescreen.8");
  EXPECT_FALSE(StoryboardBase(1, nullptr, "").ButtonText()) << "no language file: no button";
}

TEST_F(GameTutorialTest, ActionsRunInOrderWithTheirOwnArguments) {
  std::vector<double> got;
  auto record = [&](const StoryboardBase::Args& args) {
    // The cast needs the exact type held in the argument, so a script has to pass 0.35 as a
    // double; an int or a float there would throw.
    got.push_back(args.empty() ? -1 : std::any_cast<double>(args[0]));
  };
  // Three actions but two argument lists: the first gets 0.35, the second an explicitly empty
  // list, the third has no entry at all. The last two both record -1.
  StoryboardBase step(1, nullptr, "", {record, record, record}, {{0.35}, {}});
  step.RunActions();
  EXPECT_EQ(got, (std::vector<double>{0.35, -1, -1})) << "an action without an entry gets no arguments";
}

TEST_F(GameTutorialTest, UnloadingDropsEveryDelayedCallOfTheScriptAndEndsOnce) {
  Script(3);
  director->StartStoryboard();
  int fired = 0;
  director->Delay(0.3, [&] { ++fired; });
  director->Delay(3, [&] { ++fired; });
  // Read before the unload, to show that the unload itself moves the script to another generation.
  const auto generation = director->Generation();
  director->UnloadGameTutorial();
  director->UnloadGameTutorial();  // a second quit while it ends does nothing more
  EXPECT_NE(director->Generation(), generation);
  EXPECT_FALSE(director->TapsRouted());
  // Long enough for both delays, 0.3 s and 3 s, and for the setting that is cleared 1 s after the
  // unload.
  Advance(5);
  EXPECT_EQ(fired, 0) << "nothing scheduled before the unload fires after it";
  EXPECT_FALSE(root->settings->ShowGameTutorial) << "cleared 1 s after the unload";
  // One save and one finish although unload was called twice.
  EXPECT_EQ(root->saves, 1);
  EXPECT_EQ(root->finishes, 1) << "without a stage the end goes home at once";
  EXPECT_TRUE(director->Steps().TutorialStoryboards().empty());
  // The director is kept for the home-screen tutorial; its own delays work again.
  director->Delay(0.1, [&] { ++fired; });
  Advance(0.2);
  EXPECT_EQ(fired, 1);
}

TEST_F(GameTutorialTest, DisposeDropsTheDirectorItsDelaysAndTheTutorialFiles) {
  Script(2);
  director->StartStoryboard();
  int fired = 0;
  director->Delay(0.2, [&] { ++fired; });
  // Unlike an unload, this gives up the director itself. The test's own pointer isn't refreshed by
  // it, so the instance is asked for again below.
  director->Dispose();
  Advance(1);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(root->filesFreed, 1);
  EXPECT_FALSE(GameTutorial::Exists());
  // getInstance creates a director when there is none.
  auto* fresh = GameTutorial::getInstance();
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->Steps().TutorialStoryboards().empty()) << "a new, empty director";
}

TEST_F(GameTutorialTest, TheStageTutorialLoadsItsFilesOnDemandAndSkipsWithoutThem) {
  director->StartGameTutorial();
  EXPECT_EQ(root->loads, 1) << "the start-up load had skipped them";
  // The double's load calls back with a null factory, so the director goes the way it takes
  // without files: the setting is cleared and the stage finished at once, with no time advanced.
  EXPECT_TRUE(root->games.empty()) << "no files after the load: no tutorial match";
  EXPECT_FALSE(root->settings->ShowGameTutorial);
  EXPECT_EQ(root->finishes, 1) << "the home screen follows";
}

// The home screen, the hero panel and the item-upgraded pop-up as the home script sees them:
// quads on a display stage, taps and closes recorded, the wallet counted.
class HomeScreenDouble : public IHomeTutorialScreen {
 public:
  explicit HomeScreenDouble(platform::display::Stage& stage) {
    // The quads are put on the display stage at fixed places that don't overlap, apart from the
    // full-size screen behind them, so each control has bounds of its own.
    for (auto* q : {&screen, &skills, &traps, &action, &slots}) stage.AddChild(*q);
    skills->x = 20, skills->y = 300;
    traps->x = 120, traps->y = 300;
    action->x = 300, action->y = 200;
    slots->x = 300, slots->y = 100;
  }
  DisplayPtr ScreenDisplay() override { return screen; }
  Control SkillsQuickUpgrade() override { return {skills, {skills}}; }
  Control TrapsQuickUpgrade() override { return {traps, {traps}}; }
  void TapSkillsQuickUpgrade() override { ++skillTaps; }
  Control HeroPanelActionButton() override { return {action, {action}}; }
  void TapHeroPanelActionButton() override {
    ++actionTaps;
    // The first tap leaves the pop-up closed; only the second opens it, and only if the test left
    // `opensPopup` on.
    if (actionTaps == 2) popupOnScreen = opensPopup;
  }
  Control HeroPanelTrapSlots() override { return {slots, {slots}}; }
  // The callbacks are kept, not called, so a test decides when the panel completes or the pop-up
  // closes.
  void OnHeroPanelComplete(std::function<void()> call) override { complete = std::move(call); }
  void CloseHeroPanel() override { ++panelCloses; }
  bool UpgradedPopupOnScreen() override { return popupOnScreen; }
  void OnUpgradedPopupClosed(std::function<void()> call) override { popupClosed = std::move(call); }
  void SetRegularAppInBackgroundCycle(bool value) override { regular = value; }
  void AskForPushPermission() override { ++pushAsks; }
  // Hands the promotion out once and leaves nothing behind, so a second call can't lead to a
  // second payment.
  std::optional<Promotion> TakePromotion() override { return std::exchange(promotion, std::nullopt); }
  // Counts a save along with each payment, which lets a test tell one payment from several that
  // add up to the same amount.
  void PayCoins(int amount) override { coins += amount, ++walletSaves; }
  void PayDiamonds(int amount) override { diamonds += amount, ++walletSaves; }
  void ShowMessage(const std::string& text, int icon) override { messages.emplace_back(text, icon); }
  // Anything other than the coin key gets the gem text; {0} is where the amount goes.
  std::string Text(const std::string& key) override { return key == "Shop.CoinsReceived" ? "+{0} coins" : "+{0} gems"; }

  static std::shared_ptr<platform::display::Quad> Box() { return std::make_shared<platform::display::Quad>(60, 40); }
  std::shared_ptr<platform::display::Quad> screen = std::make_shared<platform::display::Quad>(711, 400);
  std::shared_ptr<platform::display::Quad> skills = Box(), traps = Box(), action = Box(), slots = Box();
  std::function<void()> complete, popupClosed;
  std::optional<Promotion> promotion;
  bool opensPopup = true, popupOnScreen = false;
  // Empty until the setter is called, so a call with false can be told from no call.
  std::optional<bool> regular;
  int skillTaps = 0, actionTaps = 0, panelCloses = 0, pushAsks = 0, coins = 0, diamonds = 0, walletSaves = 0;
  std::vector<std::pair<std::string, int>> messages;
};

// The same fixture with a real display stage behind the root and a home screen standing on it.
class HomeTutorialTest : public GameTutorialTest {
 protected:
  class StageRoot : public RootDouble {
   public:
    platform::display::Stage* DisplayStage() override { return &stage; }
    platform::display::DisplayObjectContainer* PopupLayer() override { return &stage; }
    platform::display::Stage stage{711, 400};
  };
  // Repeats the base steps instead of calling them, so that the director is created with
  // `stageRoot` and not with the plain root. The base TearDown still fits, as it only works on the
  // statics.
  void SetUp() override {
    platform::tween::Juggler::SetInstance(&juggler);
    GameTutorial::SetRoot(stageRoot);
    director = GameTutorial::getInstance();
    screen = std::make_shared<HomeScreenDouble>(stageRoot->stage);
  }
  void Start() { director->HomeScreenStarted(screen); }
  std::shared_ptr<StageRoot> stageRoot = std::make_shared<StageRoot>();
  std::shared_ptr<HomeScreenDouble> screen;
};

TEST_F(HomeTutorialTest, WithoutTutorialFilesTheScriptEndsAndStillPaysTheWelcomeBonus) {
  // The value reads as amount and kind: 100 of kind 1, which is coins.
  screen->promotion = IHomeTutorialScreen::Promotion{"100,1", std::nullopt};
  Start();
  // Cleared as soon as the script starts, before any time passes; the payment and the rest follow
  // within the 3 s below.
  EXPECT_FALSE(stageRoot->settings->ShowHomescreenTutorial);
  Advance(3);
  EXPECT_EQ(screen->coins, 100);
  EXPECT_EQ(screen->walletSaves, 1) << "saved the moment it is paid";
  ASSERT_EQ(screen->messages.size(), 1u);
  EXPECT_EQ(screen->messages[0], (std::pair<std::string, int>{"+100 coins", 1}));
  EXPECT_EQ(screen->pushAsks, 1);
  EXPECT_EQ(screen->regular, true);
  // The home screen must take touches again once the script is over.
  EXPECT_TRUE(screen->screen->touchable);
  EXPECT_FALSE(GameTutorial::Exists()) << "the director is freed";
}

TEST_F(HomeTutorialTest, OnlyCoinsOrDiamondsWithinTheCapArePaid) {
  // Up to 50000 coins are paid and 50001 are not; 501 diamonds are too many. Zero, negative
  // amounts and unknown kinds are refused, and so is text that isn't exactly two plain whole
  // numbers with one comma: "1e3,1", a leading space, a third part.
  const struct {
    const char* value;
    bool paid;
    int amount, kind;
  } cases[] = {{"100,1", true, 100, 1},     {"5,2", true, 5, 2},     {"0,1", false, 0, 0},
               {"-5,1", false, 0, 0},       {"100,3", false, 0, 0},  {"50001,1", false, 0, 0},
               {"50000,1", true, 50000, 1}, {"501,2", false, 0, 0},  {"100", false, 0, 0},
               {"1e3,1", false, 0, 0},      {" 100,1", false, 0, 0}, {"100,1,2", false, 0, 0}};
  for (const auto& c : cases) {
    const auto bonus = GameTutorial::ReadWelcomeBonus(c.value);
    EXPECT_EQ(bonus.has_value(), c.paid) << c.value;
    // Reads the bonus only when there is one, so a failed expectation above is reported without
    // reading an empty optional.
    if (bonus && c.paid) {
      EXPECT_EQ(bonus->amount, c.amount) << c.value;
      EXPECT_EQ(bonus->kind, c.kind) << c.value;
    }
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::tutorial
