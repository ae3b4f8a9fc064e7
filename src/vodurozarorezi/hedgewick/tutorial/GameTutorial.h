// The tutorial director: one instance plays the two first-run scripts, the stage tutorial (in
// place of the first home screen) and the home-screen tutorial after it, with one engine. A
// script is an ordered list of steps; each step shows its character, face and text, runs its
// actions and then waits for the next tap anywhere or for a condition one of its actions
// watches. A black overlay dims the screen and blocks touches under it while a tutorial runs.
//
// Every delayed call of the director and of its steps belongs to the running script's
// generation: unloading the stage tutorial (by its last tap or by a quit) and Dispose start a new
// one, so nothing scheduled before fires afterwards.
//
// Sections: constants | instance | starting | engine | overlay and stage | widgets | stage script
//           state | lifecycle
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Point.h"
#include "platform/display/Quad.h"
#include "platform/gesture/TapGesture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/tutorial/IHomeTutorialScreen.h"
#include "vodurozarorezi/hedgewick/tutorial/ITutorialRoot.h"
#include "vodurozarorezi/hedgewick/tutorial/Storyboards.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialArrow.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialCharacter.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialHighlight.h"

namespace vodurozarorezi::hedgewick::tutorial {

class GameTutorial {
 public:
  using Point = platform::display::Point;
  using Tap = std::optional<Point>;
  using ObjectPtr = std::shared_ptr<stages::isovellobject::IsoVellObject>;

  // --- constants ---
  static inline const std::string PLAYER_TWO_ID = "tutorialID";
  static inline const std::string LEFT_ARMATURE = "TutorialLeft";
  static inline const std::string RIGHT_ARMATURE = "TutorialRight";
  static inline const std::string ARROW_ARMATURE = "ArrowBottomOrange";
  static inline const std::string SKELETON = "skeleton";
  static inline const std::string ATLAS = "texture";
  static inline const std::string HOMESCREEN_PREFIX = "Homescreen.";
  static constexpr double tutorialBackAlpha = 0.35;
  static constexpr double TAP_IGNORE_S = 0.5;
  static constexpr double FADE_S = 0.5;
  static constexpr double zoomTime = 1;
  static constexpr double OPTIONS_HIT_DISTANCE = 25;
  static constexpr double START_DELAY_S = 1;
  static constexpr double END_DELAY_S = 1;

  // --- instance ---
  // The director, created on first use (null when no root was installed).
  static GameTutorial* getInstance();
  // True while an instance exists (getInstance would not create one).
  static bool Exists() { return instance != nullptr; }
  // What the director reaches of the root; installed by the program before a tutorial starts.
  static void SetRoot(std::shared_ptr<ITutorialRoot> root);
  static const std::shared_ptr<ITutorialRoot>& Root() { return root; }
  // Disposes the instance, if any, frees it and forgets the root (the program's end).
  static void Reset();

  GameTutorial();
  ~GameTutorial();
  GameTutorial(const GameTutorial&) = delete;
  GameTutorial& operator=(const GameTutorial&) = delete;

  // --- starting ---
  // The stage tutorial: an offline match, then the set-up on "stage_before_started".
  void StartGameTutorial();
  // The home-screen tutorial over the home screen that reached the end of its intro.
  void HomeScreenStarted(std::shared_ptr<IHomeTutorialScreen> screen);
  // Ends the stage tutorial: with the last step's tap, or without a tap after a quit.
  void UnloadGameTutorial(Tap tap = std::nullopt);

  // --- engine ---
  void StartStoryboard();
  void SetCurrentStoryboard();
  void GoToNextStoryboard();
  // The tap routing; the tap recognizer calls it with each tap (logical screen points).
  void StageClicked(Tap tap = std::nullopt);
  // Adds a step to the running script (the scripts do; tests build their own).
  void AddStoryboard(std::shared_ptr<StoryboardBase> storyboard) { storyboards.Add(std::move(storyboard)); }
  bool CallNextStoryboard = true;
  std::function<void(Tap)> CallNextClick;

  // A delayed call of the running script: dropped when the script is unloaded or the director
  // disposed before it is due.
  void Delay(double seconds, std::function<void()> call);
  // The current script generation (a new one at each unload and at Dispose).
  std::uint32_t Generation() const { return generation; }

  // --- overlay and stage ---
  void SetBackAlpha(double alpha, bool visibleOnComplete = true);
  void SetStageInteraction(bool on);
  // Puts the overlay, then the left and the right characters' displays on top of a container.
  void AddOverlayAndCharacters(platform::display::DisplayObjectContainer& container);

  // --- widgets ---
  TutorialCharacter* TutorialLeftCharacter() const { return left.get(); }
  TutorialCharacter* TutorialRightCharacter() const { return right.get(); }
  TutorialArrow* Arrow() const { return arrow.get(); }
  const std::shared_ptr<platform::display::Quad>& Overlay() const { return overlay; }
  // Builds both characters and the arrow from the tutorial factory and lays them out; false when
  // the tutorial files are not loaded.
  bool BuildWidgets();
  void ResizeCharacter();

  // --- state for the steps and the tests ---
  std::size_t CurrentIndex() const { return currentIndex; }
  const std::shared_ptr<StoryboardBase>& CurrentStoryboard() const { return currentStoryboard; }
  const Storyboards& Steps() const { return storyboards; }
  bool TapIgnored() const { return tapIgnore; }
  bool TapsRouted() const { return tapsRouted; }
  bool StageTutorialEnding() const { return unloading; }
  const Point& OptionsPoint() const { return optionsButtonPoint; }
  platform::gesture::TapGesture* TapRecognizer() const { return tapRecognizer.get(); }

  // --- stage script (GameTutorialStage.cpp) ---
  // The fixed tiles of the script.
  static constexpr Point movementArrowTile{45, 45};
  static constexpr Point trapStartTile{45, 46};
  static constexpr Point trapDestinationTile{41, 45};
  static constexpr Point trapMonsterTile{41, 48};
  static constexpr Point throwMonsterTile{40, 51};
  static constexpr Point throwMonsterPlayerTile{40, 49};
  static constexpr Point meleeMonsterTile{41, 52};
  static constexpr Point meleeMonsterPlayerTile{41, 51};
  static constexpr Point arriveAtHouseMonsterTile{47, 39};
  static constexpr Point arriveAtHouseMonsterHouseTile{44, 39};
  static constexpr Point monsterStartTile{38, 28};
  static constexpr Point monsterEndTile{38, 31};
  static constexpr Point playerStartTile{38, 37};
  static constexpr Point playerEndTile{38, 32};
  static constexpr std::int32_t BLOB_TYPE = 1000;
  static constexpr std::uint32_t SPIKE_TRAP = 501;
  static constexpr double SCRIPTED_MINION_HEALTH = 5;
  static inline const std::string DOOR_SOUND_ID = "Door";
  static inline const std::string DOOR_SOUND_URL = "assets/sounds/DoorKnock.mp3";
  static inline const std::string BUTTON_CLICK_URL = "assets/sounds/Button_Click.mp3";

  // A scripted minion on a tile (hidden from nothing, placed and added to the map).
  ObjectPtr CreateScriptedMonster(Point tile, bool keepHealth = false);
  // Moves a map object towards a tile; arrived (if given) runs once on its arrival.
  void WalkTo(const ObjectPtr& object, Point tile, std::function<void()> arrived = nullptr);
  // An arrow over a tile that the current step waits for: the step's ArrowPos becomes its screen
  // point and onHit runs once at the first tap hitting it.
  void WaitForArrowTapAtTile(Point tile, std::function<void()> onHit, double rotationDeg = 0,
                             std::optional<Point> padding = std::nullopt);
  void WaitForArrowTapAt(Point screenPoint, double rotationDeg, double ratio, std::function<void()> onHit);
  ObjectPtr TrapMonster, ThrowMonster, MeleeMonster, HouseMonster, BrotherMonster;
  bool setArrowAtTrapDestination = true;

  // --- home-screen script (GameTutorialHome.cpp) ---
  // The largest welcome bonus paid, by kind: coins, diamonds.
  static constexpr int WELCOME_COINS_CAP = 50000;
  static constexpr int WELCOME_DIAMONDS_CAP = 500;
  // A promotion's value "amount,kind" read strictly: two whole numbers, kind 1 (coins) or 2
  // (diamonds) and 0 < amount <= the kind's cap; anything else pays nothing.
  struct WelcomeBonus {
    int amount = 0;
    int kind = 0;
  };
  static std::optional<WelcomeBonus> ReadWelcomeBonus(const std::string& value);
  // Whether a tap lies inside a display's bounds on the screen.
  static bool TapInside(const std::shared_ptr<platform::display::DisplayObject>& display, Tap tap);
  IHomeTutorialScreen* HomeScreen() const { return homeScreen.get(); }
  TutorialHighlight& Highlight() { return highlight; }
  void AddCharacterOverHomescreen();
  void HomeSkillButton();
  void HomeUpgradeButton();
  void HomeFinishNowButton();
  void HomeTrapIcon();
  void HomeTrapButton();
  void FinishHomescreenTutorial();

  // --- lifecycle ---
  void Dispose();
  bool IsDisposed() const { return disposed; }

 private:
  void EnsureRecognizer();
  void RouteTaps(bool on);
  // Stage script.
  void StageBeforeStarted();
  void StageStarted();
  void AddStageStoryboards();
  void ShowMovementArrow();
  void DoorSound();
  void AddMonsters();
  void ShowTrapArrow();
  void MoveTrapAtDestination();
  void WaitForTrapAdded();
  void KillTrapMonster();
  void KillMonsterAt(ObjectPtr& monster, Point heroTile);
  void AttackWith(bool melee);
  void ShowArriveMonsterOnHouse();
  void FinishGameTutorial();
  void EndStageTutorialInCloud();
  void StopStageListeners();
  // Home-screen script (GameTutorialHome.cpp).
  void AddHomeStoryboards();
  void StartHome(bool fresh);
  void EndHomescreenTutorial();

  static inline std::shared_ptr<ITutorialRoot> root;
  static inline std::unique_ptr<GameTutorial> instance;
  // A disposed director stays valid memory (a call of its own may still be running) until the
  // next one is disposed or Reset.
  static inline std::unique_ptr<GameTutorial> retired;

  Storyboards storyboards;
  std::size_t currentIndex = 0;
  std::shared_ptr<StoryboardBase> currentStoryboard;
  bool tapIgnore = false;
  std::shared_ptr<platform::display::Quad> overlay;
  std::shared_ptr<TutorialCharacter> left;
  std::shared_ptr<TutorialCharacter> right;
  std::shared_ptr<TutorialArrow> arrow;
  std::unique_ptr<platform::gesture::TapGesture> tapRecognizer;
  bool tapsRouted = false;
  bool firstStep = true;
  bool unloading = false;
  bool disposed = false;
  Point optionsButtonPoint{-1000, -1000};
  std::shared_ptr<IHomeTutorialScreen> homeScreen;
  TutorialHighlight highlight;
  std::uint32_t generation = 0;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
