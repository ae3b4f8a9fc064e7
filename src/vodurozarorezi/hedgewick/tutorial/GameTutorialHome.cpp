// The home-screen tutorial's script: its start over the home screen, its 8 steps with the hero
// upgrade panel and the item-upgraded pop-up, and its end with the welcome bonus.
#include <charconv>
#include <numbers>

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenFinishNowButton.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenSkillButton.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenTrapButton.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenTrapIcon.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenUpgradeButton.h"

namespace vodurozarorezi::hedgewick::tutorial {

namespace {

constexpr double SKILL_TAP_DELAY_S = 0.5;
constexpr double SKILL_ADVANCE_S = 0.2;
constexpr double TRAP_ICON_ADVANCE_S = 1;
constexpr double TRAP_BUTTON_ADVANCE_S = 0.2;
// This wait and the next both count from the same moment, when the closing delay is over, so the
// message comes 0.2 s after the push question.
constexpr double PUSH_ASK_S = 0.4;
constexpr double MESSAGE_S = 0.6;
constexpr int ICON_COINS = 1;
constexpr int ICON_GEMS = 3;

// Takes the text only if from_chars reads it to its last character: "50" gives 50 and "-5" gives
// -5, while "", "+50", " 50", "5a" and a number too large for int give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// A control's frame in its parent's coordinates.
platform::display::Rectangle Frame(const platform::display::DisplayObject& control) {
  const auto* parent = control.Parent();
  // A control without a parent is measured in its own space. The cast gives both branches of the
  // ?: one pointer type.
  return control.GetBounds(parent ? static_cast<const platform::display::DisplayObject*>(parent) : &control);
}

}  // namespace

// --- start ---

void GameTutorial::HomeScreenStarted(std::shared_ptr<IHomeTutorialScreen> screen) {
  if (disposed || !root || !screen) return;
  homeScreen = std::move(screen);
  // The screen takes no touches while the script runs, so the steps press its buttons through
  // calls such as TapSkillsQuickUpgrade(). EndHomescreenTutorial() gives the touches back.
  if (homeScreen->ScreenDisplay()) homeScreen->ScreenDisplay()->touchable = false;
  // Widgets that exist already come from a stage tutorial in the same run:
  // EndStageTutorialInCloud() takes them off the display list but keeps them for use here.
  if (left) {
    StartHome(false);
    return;
  }
  // Started again after the stage tutorial's run: the widgets, and the files when the start-up
  // load skipped them.
  auto build = [this] { StartHome(BuildWidgets()); };
  if (root->TutorialFactory()) {
    build();
  } else {
    // The load may end after the tutorial has, and build uses this, so the callback goes through
    // the guard. The direct path above needs none.
    root->LoadTutorialFiles(life.Guard(build));
  }
}

// fresh tells whether the widgets were built just now. Fresh ones go through StartStoryboard().
// Reused ones were left by UnloadGameTutorial() with a back alpha of 0 and taps not routed, so
// both are restored by hand before the first step is set.
void GameTutorial::StartHome(bool fresh) {
  if (disposed || !homeScreen) return;
  // Without widgets the script cannot run, yet the screen is already untouchable. Going through
  // the regular end unlocks it, marks the tutorial as done and still handles the welcome
  // promotion.
  if (!left) {
    platform::core::Trace("tutorial: no tutorial files; the home-screen tutorial is skipped");
    EndHomescreenTutorial();
    return;
  }
  // Drops steps left from an earlier script. This must come before AddHomeStoryboards(), so that
  // index 0 means the first home step.
  storyboards.Dispose();
  currentIndex = 0;
  firstStep = firstStep || fresh;
  AddHomeStoryboards();
  if (auto* layer = root->PopupLayer()) AddOverlayAndCharacters(*layer);
  if (fresh) {
    StartStoryboard();
  } else {
    SetBackAlpha(tutorialBackAlpha);
    EnsureRecognizer();
    RouteTaps(true);
    SetCurrentStoryboard();
  }
}

void GameTutorial::AddHomeStoryboards() {
  using C = TutorialCharacter;
  // Plain pointers that own nothing: left and right must stay alive as long as the steps that are
  // given them.
  auto* L = left.get();
  auto* R = right.get();
  const std::string& p = HOMESCREEN_PREFIX;
  // Wraps a method without parameters as a step action, which drops the step's arguments.
  auto act = [this](void (GameTutorial::*action)()) -> StoryboardBase::Action {
    return [this, action](const StoryboardBase::Args&) { (this->*action)(); };
  };
  StoryboardBase::Action hideLeft = [this](const StoryboardBase::Args&) {
    if (left) left->Hide();
  };
  AddStoryboard(std::make_shared<StoryboardHomescreenSkillButton>(
      1, L, C::CHARACTER_BRO_NORMAL, std::vector<StoryboardBase::Action>{}, std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardBase>(2, L, C::CHARACTER_BRO_NORMAL,
                                                 std::vector{act(&GameTutorial::AddCharacterOverHomescreen)},
                                                 std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardHomescreenUpgradeButton>(
      3, L, C::CHARACTER_BRO_NORMAL, std::vector<StoryboardBase::Action>{}, std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardHomescreenFinishNowButton>(
      4, L, C::CHARACTER_BRO_NORMAL, std::vector<StoryboardBase::Action>{}, std::vector<StoryboardBase::Args>{}, p));
  // The one home step spoken by the right character, so its action hides the left one.
  // HomeTrapIcon() hides the right one again on the tap.
  AddStoryboard(std::make_shared<StoryboardHomescreenTrapIcon>(
      5, R, C::CHARACTER_BRO_CONGRATS_RIGHT, std::vector{hideLeft}, std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardHomescreenTrapButton>(
      6, L, C::CHARACTER_BRO_NORMAL, std::vector<StoryboardBase::Action>{}, std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardBase>(7, L, C::CHARACTER_BRO_NORMAL, std::vector<StoryboardBase::Action>{},
                                                 std::vector<StoryboardBase::Args>{}, p));
  AddStoryboard(std::make_shared<StoryboardBase>(8, L, C::CHARACTER_BRO_CONGRATS,
                                                 std::vector{act(&GameTutorial::FinishHomescreenTutorial)},
                                                 std::vector<StoryboardBase::Args>{}, p));
}

// --- helpers ---

bool GameTutorial::TapInside(const std::shared_ptr<platform::display::DisplayObject>& display, Tap tap) {
  if (!display || !tap) return false;
  auto* stage = display->GetStage();
  // A control that is not on the stage cannot be hit.
  if (!stage) return false;
  const auto bounds = display->GetBounds(stage);
  // The bounds are in stage coordinates, so the tap must be too. The left and top edges count as
  // inside, the right and bottom ones do not: a button at x 100, 50 wide, takes x from 100 up to
  // but not including 150.
  return tap->x >= bounds.x && tap->x < bounds.x + bounds.width && tap->y >= bounds.y &&
         tap->y < bounds.y + bounds.height;
}

// The value reads "amount,kind", where kind 1 is coins and 2 is diamonds. "50,1" is split at the
// first comma into 50 and 1 and passes if 50 is within the coins cap. "50" has no comma, and
// "50,1,2" leaves "1,2" as its kind, so both give nullopt.
std::optional<GameTutorial::WelcomeBonus> GameTutorial::ReadWelcomeBonus(const std::string& value) {
  const auto comma = value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto amount = WholeNumber(std::string_view(value).substr(0, comma));
  const auto kind = WholeNumber(std::string_view(value).substr(comma + 1));
  if (!amount || !kind) return std::nullopt;
  // An unknown kind gets a cap of 0, so the check below turns it down whatever its amount: "5,3"
  // fails because 5 is greater than 0.
  const int cap = *kind == 1 ? WELCOME_COINS_CAP : *kind == 2 ? WELCOME_DIAMONDS_CAP : 0;
  if (*amount <= 0 || *amount > cap) return std::nullopt;
  return WelcomeBonus{*amount, *kind};
}

// --- the steps ---

void GameTutorial::AddCharacterOverHomescreen() {
  if (auto* layer = root ? root->PopupLayer() : nullptr) AddOverlayAndCharacters(*layer);
  // Brings back the back alpha, which HomeSkillButton() sets to 0 on its tap.
  SetBackAlpha(tutorialBackAlpha);
}

void GameTutorial::HomeSkillButton() {
  CallNextStoryboard = false;
  if (!homeScreen) return;
  const auto control = homeScreen->SkillsQuickUpgrade();
  if (!control.display) return;
  const auto frame = Frame(*control.display);
  TutorialHighlight::Options options;
  // The arrow points at the middle of the top edge, 5 units above it: a frame at (100, 60), 40
  // wide, gives (120, 55), which ToScreen() then converts from the parent's coordinates.
  options.anchor = TutorialHighlight::ToScreen(*control.display, {frame.x + frame.width / 2, frame.y - 5});
  options.untouchable = true;
  highlight.Start(arrow.get(), control.display, control.lifted, options);
  auto button = control.display;
  CallNextClick = [this, button](Tap tap) {
    if (!TapInside(button, tap)) return;
    // Cleared before the delays, so a second tap during them cannot press the button or advance
    // the script twice.
    CallNextClick = nullptr;
    highlight.End();
    if (left) left->Hide();
    SetBackAlpha(0);
    // The button is pressed 0.5 s after the tap and the next step starts 0.2 s later, 0.7 s in
    // all. The screen is checked again because it may be gone by then.
    Delay(SKILL_TAP_DELAY_S, [this] {
      if (homeScreen) homeScreen->TapSkillsQuickUpgrade();
      Delay(SKILL_ADVANCE_S, [this] { GoToNextStoryboard(); });
    });
  };
}

void GameTutorial::HomeUpgradeButton() {
  CallNextStoryboard = false;
  if (!homeScreen) return;
  const auto control = homeScreen->HeroPanelActionButton();
  if (!control.display) return;
  const auto frame = Frame(*control.display);
  TutorialHighlight::Options options;
  options.anchor = TutorialHighlight::ToScreen(*control.display, {frame.x + frame.width / 2, frame.y - 5});
  options.untouchable = true;
  highlight.Start(arrow.get(), control.display, control.lifted, options);
  auto button = control.display;
  CallNextClick = [this, button](Tap tap) {
    if (!TapInside(button, tap)) return;
    CallNextClick = nullptr;
    highlight.End();
    if (homeScreen) homeScreen->TapHeroPanelActionButton();
    // Step 4's start holds the advance, so this tap advances once.
    GoToNextStoryboard();
  };
}

// The step can end in two ways, by a tap on the button or by the hero panel completing on its own.
// Both run the same closure, and byTap tells it whether the button still has to be pressed.
void GameTutorial::HomeFinishNowButton() {
  CallNextStoryboard = false;
  if (!homeScreen) return;
  const auto control = homeScreen->HeroPanelActionButton();
  auto end = [this](bool byTap) {
    CallNextClick = nullptr;
    // Both triggers are off before the button is pressed below, so a completion reported during
    // that press cannot run this closure a second time.
    if (homeScreen) homeScreen->OnHeroPanelComplete(nullptr);
    highlight.End();
    if (byTap && homeScreen) homeScreen->TapHeroPanelActionButton();
    // Asked after the press, since the press may be what brings up the pop-up. While the pop-up is
    // open, the advance waits for its closing.
    if (homeScreen && homeScreen->UpgradedPopupOnScreen()) {
      homeScreen->OnUpgradedPopupClosed(life.Guard([this] { GoToNextStoryboard(); }));
      if (left) left->HideDialog();
    } else {
      // No item-upgraded pop-up to wait for: the script goes on at once.
      GoToNextStoryboard();
    }
  };
  // Registered before the display check, so that a completion still ends the step when there is no
  // button to highlight.
  homeScreen->OnHeroPanelComplete(life.Guard([end] { end(false); }));
  if (!control.display) return;
  const auto frame = Frame(*control.display);
  TutorialHighlight::Options options;
  // Here the arrow stands to the right of the button: a frame at (100, 60), 40 by 20, gives (145,
  // 75).
  options.anchor =
      TutorialHighlight::ToScreen(*control.display, {frame.x + frame.width + 5, frame.y + frame.height / 2 + 5});
  options.angleDeg = 90;
  options.untouchable = true;
  highlight.Start(arrow.get(), control.display, control.lifted, options);
  auto button = control.display;
  CallNextClick = [button, end](Tap tap) {
    if (TapInside(button, tap)) end(true);
  };
}

void GameTutorial::HomeTrapIcon() {
  CallNextStoryboard = false;
  if (!homeScreen) return;
  const auto control = homeScreen->HeroPanelTrapSlots();
  if (control.display) {
    const auto frame = Frame(*control.display);
    TutorialHighlight::Options options;
    options.anchor = TutorialHighlight::ToScreen(*control.display, {frame.x + frame.width / 2, frame.y - 5});
    highlight.Start(arrow.get(), control.display, control.lifted, options);
  }
  // A tap anywhere ends this step, and the handler is set even when there are no slots to
  // highlight, so the script can go on without them.
  CallNextClick = [this](Tap) {
    CallNextClick = nullptr;
    highlight.End();
    if (homeScreen) homeScreen->CloseHeroPanel();
    if (right) right->Hide();
    Delay(TRAP_ICON_ADVANCE_S, [this] { GoToNextStoryboard(); });
  };
}

void GameTutorial::HomeTrapButton() {
  CallNextStoryboard = false;
  if (!homeScreen) return;
  const auto control = homeScreen->TrapsQuickUpgrade();
  if (control.display) {
    const auto frame = Frame(*control.display);
    TutorialHighlight::Options options;
    // The anchor is above the top right corner, hence the 45 degrees: a frame at (100, 60), 40
    // wide, gives (140, 55).
    options.anchor = TutorialHighlight::ToScreen(*control.display, {frame.x + frame.width, frame.y - 5});
    options.angleDeg = 45;
    options.untouchable = true;
    options.sound = true;
    highlight.Start(arrow.get(), control.display, control.lifted, options);
    if (arrow) {
      // The arrow hides after its COMPLETE event, but the step itself goes on waiting for the tap.
      // The listener removes itself first, so it acts once.
      arrow->AddEventListener(TutorialArrow::COMPLETE, life.Guard([this](platform::core::Event&) {
        if (arrow) {
          arrow->RemoveEventListenersOf(this);
          arrow->HideArrow();
        }
      }),
                              0, this);
    }
  }
  CallNextClick = [this](Tap) {
    // If the tap comes before COMPLETE, the listener must go now, or it could hide the arrow of a
    // later step.
    if (arrow) arrow->RemoveEventListenersOf(this);
    CallNextClick = nullptr;
    highlight.End();
    Delay(TRAP_BUTTON_ADVANCE_S, [this] { GoToNextStoryboard(); });
  };
}

void GameTutorial::FinishHomescreenTutorial() {
  CallNextStoryboard = false;
  CallNextClick = [this](Tap) { EndHomescreenTutorial(); };
  SetBackAlpha(tutorialBackAlpha);
}

// --- the end ---

void GameTutorial::EndHomescreenTutorial() {
  // Reached from the last tap and also from StartHome() when there are no widgets, so left may be
  // null here.
  CallNextClick = nullptr;
  SetBackAlpha(0);
  if (left) left->Hide();
  if (root) {
    // Saved before the delay, so a run that stops during it does not show the tutorial again.
    if (auto settings = root->Settings()) settings->ShowHomescreenTutorial = false;
    root->SaveProfile();
  }
  Delay(END_DELAY_S, [this] {
    // What follows outlives the director: it holds the home screen itself.
    auto screen = homeScreen;
    if (screen && screen->ScreenDisplay()) screen->ScreenDisplay()->touchable = true;
    if (screen) screen->SetRegularAppInBackgroundCycle(true);
    Dispose();
    if (!screen) return;
    // The later calls hold the screen weakly: they do not keep a closed home screen alive and do
    // nothing once it is gone.
    std::weak_ptr<IHomeTutorialScreen> later = screen;
    auto* juggler = platform::tween::Juggler::getInstance();
    auto after = [juggler](double seconds, std::function<void()> call) {
      // The director is disposed by now, so its own Delay() cannot be used. Without a juggler the
      // call runs at once and is not lost.
      if (juggler) {
        juggler->DelayCall(std::move(call), seconds);
      } else {
        call();
      }
    };
    after(PUSH_ASK_S, [later] {
      if (auto s = later.lock()) s->AskForPushPermission();
    });
    auto promotion = screen->TakePromotion();
    if (!promotion) return;
    std::string message;
    int icon = 0;
    if (auto bonus = ReadWelcomeBonus(promotion->value)) {
      // Paid and saved at once, so a run that ends before the message cannot pay it again.
      const std::string key = bonus->kind == 1 ? "Shop.CoinsReceived" : "Shop.DiamondsReceived";
      message = screen->Text(key);
      // Replaces the first "{0}", which is 3 characters long: "+{0} coins" with 50 becomes "+50
      // coins". A text without the mark stays as it is.
      if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, std::to_string(bonus->amount));
      if (bonus->kind == 1) {
        screen->PayCoins(bonus->amount);
        icon = ICON_COINS;
      } else {
        screen->PayDiamonds(bonus->amount);
        icon = ICON_GEMS;
      }
    } else {
      platform::core::Trace("tutorial: a welcome promotion of value \"" + promotion->value + "\" pays nothing");
    }
    // The promotion's own text replaces the standard one and is shown even when nothing was paid,
    // then with icon 0. If it is empty, no message appears, though a bonus above has still been
    // paid.
    if (promotion->text) message = *promotion->text;
    if (message.empty()) return;
    after(MESSAGE_S, [later, message, icon] {
      if (auto s = later.lock()) s->ShowMessage(message, icon);
    });
  });
}

}  // namespace vodurozarorezi::hedgewick::tutorial
