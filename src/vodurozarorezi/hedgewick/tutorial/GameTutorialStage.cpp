// The stage tutorial's script: the set-up of the tutorial match, its 34 steps and their actions,
// and its end through the closing cloud into the home screen.
#include <numbers>

#include "platform/core/Trace.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageMapSeasonTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/hedgewick/stages/trapsetter/TrapSetter.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowAvatar.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowBrother.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowHouseHealth.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowTrapEnergy.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardStartSpawner.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialStoryboardEvent.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::tutorial {

using match::StageEvent;
using platform::core::Event;
using stages::Stage;

namespace {

// The arrow's own methods take radians while the script writes degrees: 90 becomes about 1.571.
// TutorialHighlight's angleDeg, by contrast, is given in degrees.
constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// --- starting ---

void GameTutorial::StartGameTutorial() {
  if (disposed || !root) return;
  auto start = [this] {
    // Checked inside the closure because it also runs after a load, which may have brought no
    // files.
    if (!root->TutorialFactory()) {
      // No tutorial files even after a load: the stage tutorial cannot be shown, so it ends as
      // it would at its end (marked done, the home screen follows).
      platform::core::Trace("tutorial: no tutorial files; the stage tutorial is skipped");
      if (auto settings = root->Settings()) settings->ShowGameTutorial = false;
      root->SaveProfile();
      root->StageFinish();
      return;
    }
    if (auto* events = root->Events()) {
      // Registered before StartGame(), so the event is not missed even if it is raised during that
      // call.
      events->AddEventListener(StageEvent::STAGE_BEFORE_STARTED, life.Guard([this](Event&) { StageBeforeStarted(); }),
                               0, this);
    }
    root->StartGame(false);
  };
  // The tutorial files are loaded on demand when the start-up load skipped them.
  if (root->TutorialFactory()) {
    start();
  } else {
    root->LoadTutorialFiles(life.Guard(start));
  }
}

// --- set-up ---

void GameTutorial::StageBeforeStarted() {
  // Removed before the checks, so that a later match does not run this set-up again, even when
  // this call returns early.
  if (auto* events = root ? root->Events() : nullptr) events->RemoveEventListenersOf(this);
  auto* stage = Stage::getCurrentStage();
  if (disposed || !stage) return;
  // The set-up is split in two: the steps are built here, but the characters join the stage and
  // the first step starts only after STAGE_STARTED.
  stage->AddEventListener(StageEvent::STAGE_STARTED, life.Guard([this](Event&) { StageStarted(); }), 0, this);
  // Lets the stage end the tutorial early. The call carries no tap, which is how
  // UnloadGameTutorial() tells a quit from the last tap.
  stage->OnUnloadGameTutorial = life.Guard([this] { UnloadGameTutorial(); });
  // From here down to the hero the match is brought to a standstill: clock, spawner, season
  // change, map interaction and drops are off, and the hero is invincible. What happens next is
  // then up to the script's steps.
  if (auto* clock = clock::GlobalClock::getInstance()) clock->PauseClock();
  if (auto* spawner = stage->Spawner()) spawner->Active = false;
  stage->SetGoNextSeasonWhenSpawnerFinish(false);
  stage->RemoveMapInteraction();
  stage->StageDropManager().Dispose();
  if (auto hero = stage->MainPlayer(); hero && hero->ObjectInfo) hero->ObjectInfo->IsInvincible = true;
  auto hud = stage->Hud();
  if (hud) {
    // The panel takes no touches itself. ShowTrapArrow() points at one of its slots and has the
    // tap checked by the running step.
    if (hud->BottomPanel() && hud->BottomPanel()->PanelArmature())
      hud->BottomPanel()->PanelArmature()->Display()->touchable = false;
    if (hud->TopRightPanel()) hud->TopRightPanel()->Display()->touchable = false;
    if (auto panel = hud->BottomLeftPanel()) {
      auto display = panel->Display();
      // Kept in global coordinates; a display without a parent gives its own x and y unchanged.
      optionsButtonPoint = display->Parent() ? display->Parent()->LocalToGlobal({display->x, display->y})
                                             : Point{display->x, display->y};
    }
  }
  if (auto brother = stage->GetPlayerByUserId(PLAYER_TWO_ID)) brother->SetVisibility(false);
  if (hud) {
    if (hud->Minimap() && hud->Minimap()->Display()) hud->Minimap()->Display()->visible = false;
    // Hidden until AddMonsters() fades it in, before the first step that needs an attack.
    if (hud->AttackButton() && hud->AttackButton()->display()) hud->AttackButton()->display()->visible = false;
    if (auto avatar = hud->PlayerAvatar()) {
      avatar->SetVisible(false);
      if (avatar->HelpMeButton()) avatar->HelpMeButton()->touchable = false;
    }
  }
  // The widgets may exist already. If they cannot be built, the steps are still added and left,
  // right and arrow may be null, so the actions below must test them before use.
  if (!left && !BuildWidgets()) platform::core::Trace("tutorial: the stage tutorial runs without its widgets");
  AddStageStoryboards();
}

void GameTutorial::StageStarted() {
  auto* stage = Stage::getCurrentStage();
  if (disposed || !stage) return;
  stage->RemoveEventListener(StageEvent::STAGE_STARTED, this);
  AddOverlayAndCharacters(*stage);
  ResizeCharacter();
  // The characters are on the stage but stay unseen during the start delay.
  if (left) left->Armature()->Display()->visible = false;
  if (right) right->Armature()->Display()->visible = false;
  Delay(START_DELAY_S, [this] { StartStoryboard(); });
}

// The index is a double so that a step can sit between two others: 14.1 comes after 14 and before
// 15, which makes 34 steps with a last index of 33.
void GameTutorial::AddStageStoryboards() {
  using C = TutorialCharacter;
  auto* L = left.get();
  auto* R = right.get();
  auto act = [this](void (GameTutorial::*action)()) -> StoryboardBase::Action {
    return [this, action](const StoryboardBase::Args&) { (this->*action)(); };
  };
  StoryboardBase::Action hideRight = [this](const StoryboardBase::Args&) {
    if (right) right->Hide();
  };
  StoryboardBase::Action backAlpha = [this](const StoryboardBase::Args& args) {
    // any_cast does not convert: the argument must hold a double, and an int such as 1 would throw
    // std::bad_any_cast. Without arguments the default alpha is used.
    const double alpha = args.empty() ? tutorialBackAlpha : std::any_cast<double>(args[0]);
    SetBackAlpha(alpha);
  };
  StoryboardBase::Action interaction = [this](const StoryboardBase::Args& args) {
    // Without an argument the stage stays closed to the player; step 32 passes true to open it.
    SetStageInteraction(!args.empty() && std::any_cast<bool>(args[0]));
  };
  auto add = [this](double index, TutorialCharacter* who, const std::string& face,
                    std::vector<StoryboardBase::Action> actions = {}, std::vector<StoryboardBase::Args> args = {}) {
    AddStoryboard(std::make_shared<StoryboardBase>(index, who, face, std::move(actions), std::move(args)));
  };
  add(1, L, C::CHARACTER_BRO_NORMAL);
  add(2, L, C::CHARACTER_BRO_NORMAL, {act(&GameTutorial::ShowMovementArrow)});
  add(3, L, C::CHARACTER_BRO_CONGRATS);
  add(4, L, C::CHARACTER_BRO_CONERNED, {act(&GameTutorial::DoorSound)});
  add(5, R, C::CHARACTER_BOSS_NORMAL);
  add(6, L, C::CHARACTER_BRO_NORMAL);
  add(7, R, C::CHARACTER_BOSS_NORMAL);
  add(8, L, C::CHARACTER_BRO_ANGRY);
  add(9, R, C::CHARACTER_BOSS_NORMAL);
  add(10, R, C::CHARACTER_BOSS_FINGERPOINTING);
  // The right character spoke the two steps before this one and has to leave here. Step 31 does
  // the same after steps 29 and 30.
  add(11, L, C::CHARACTER_BRO_SURPRISED, {hideRight, act(&GameTutorial::AddMonsters)});
  add(12, L, C::CHARACTER_BRO_NORMAL, {act(&GameTutorial::ShowTrapArrow)});
  add(13, L, C::CHARACTER_BRO_NORMAL, {act(&GameTutorial::MoveTrapAtDestination)});
  add(14, L, C::CHARACTER_BRO_NORMAL, {act(&GameTutorial::WaitForTrapAdded)});
  AddStoryboard(std::make_shared<StoryboardShowTrapEnergy>(14.1, L, C::CHARACTER_BRO_NORMAL));
  add(15, L, C::CHARACTER_BRO_CONGRATS);
  add(16, L, C::CHARACTER_BRO_CONERNED, {act(&GameTutorial::KillTrapMonster)});
  add(17, L, C::CHARACTER_BRO_CONGRATS);
  // The monster is read through this when the step runs. It does not exist yet while the list is
  // built, since step 11 creates it.
  add(18, L, C::CHARACTER_BRO_NORMAL,
      {[this](const StoryboardBase::Args&) { KillMonsterAt(ThrowMonster, throwMonsterPlayerTile); }});
  // Works as a pair with step 18: that step walks the hero to his place, this one waits for the
  // attack. Steps 21 and 22 repeat the pair for the melee monster.
  add(19, L, C::CHARACTER_BRO_NORMAL, {[this](const StoryboardBase::Args&) { AttackWith(false); }});
  add(20, L, C::CHARACTER_BRO_CONGRATS);
  add(21, L, C::CHARACTER_BRO_NORMAL,
      {[this](const StoryboardBase::Args&) { KillMonsterAt(MeleeMonster, meleeMonsterPlayerTile); }});
  add(22, L, C::CHARACTER_BRO_NORMAL, {[this](const StoryboardBase::Args&) { AttackWith(true); }});
  add(23, L, C::CHARACTER_BRO_NORMAL);
  add(24, L, C::CHARACTER_BRO_CONERNED, {act(&GameTutorial::ShowArriveMonsterOnHouse)});
  AddStoryboard(std::make_shared<StoryboardShowHouseHealth>(25, L, C::CHARACTER_BRO_NORMAL));
  AddStoryboard(std::make_shared<StoryboardShowBrother>(26, L, C::CHARACTER_BRO_CONERNED));
  add(27, L, C::CHARACTER_BRO_CONGRATS, {backAlpha}, {{tutorialBackAlpha}});
  AddStoryboard(std::make_shared<StoryboardShowAvatar>(28, L, C::CHARACTER_BRO_NORMAL));
  add(29, R, C::CHARACTER_BOSS_NORMAL);
  add(30, R, C::CHARACTER_BOSS_FINGERPOINTING);
  add(31, L, C::CHARACTER_BRO_NORMAL, {hideRight});
  AddStoryboard(std::make_shared<StoryboardStartSpawner>(32, L, C::CHARACTER_BRO_SURPRISED,
                                                         std::vector<StoryboardBase::Action>{interaction},
                                                         std::vector<StoryboardBase::Args>{{true}}));
  add(33, L, C::CHARACTER_BRO_CONGRATS, {act(&GameTutorial::FinishGameTutorial)});
}

// --- helpers of the steps ---

GameTutorial::ObjectPtr GameTutorial::CreateScriptedMonster(Point tile, bool keepHealth) {
  // Returns null when there is no stage or the object cannot be made, so callers must test the
  // result. The monster is fully set up and on its tile before AddObject() puts it on the stage.
  auto* stage = Stage::getCurrentStage();
  if (!stage || !stage->IsometricView()) return nullptr;
  // A random id for each monster, because several scripted ones are on the stage at the same time.
  auto monster = stage->CreateObject(utils::Utils::GenerateRandomString(Stage::ID_LENGTH), BLOB_TYPE, 1);
  if (!monster) return nullptr;
  if (monster->ObjectInfo) {
    // With both switched off, the monster stays on its tile until the script moves it.
    monster->ObjectInfo->AutoFollow = false;
    monster->ObjectInfo->AutoAttack = false;
  }
  // Both values change together, so the weakened monster still counts as being at full health. The
  // house monster keeps its own health.
  if (!keepHealth && monster->Info) monster->Info->Health = monster->Info->MaxHealth = SCRIPTED_MINION_HEALTH;
  if (stage->MapInfo()) monster->MoveToTileNow(*stage->MapInfo(), tile);
  stage->AddObject(monster);
  return monster;
}

void GameTutorial::WalkTo(const ObjectPtr& object, Point tile, std::function<void()> arrived) {
  auto* stage = Stage::getCurrentStage();
  if (!object || !stage || !stage->IsometricView()) return;
  if (arrived) {
    // The object stores this closure, so a shared pointer to the object inside it would form a
    // cycle and keep the object alive.
    std::weak_ptr<stages::isovellobject::IsoVellObject> walker = object;
    // Set before the walk begins, so that an arrival reported during MoveToTile() is not missed.
    // Without an arrived function, a callback already on the object is left alone.
    object->CallFunctionAtDestination = [walker, call = life.Guard(std::move(arrived))]() {
      auto run = call;  // the callback is cleared below, and this closure with it
      // Cleared before run(), because run() may start another walk with its own callback, which
      // clearing afterwards would wipe out.
      if (auto o = walker.lock()) o->CallFunctionAtDestination = nullptr;
      run();
    };
  }
  if (stage->MapInfo()) object->MoveToTile(*stage->MapInfo(), tile, true);
}

// Makes the running step wait for a tap on the arrow. Taps go to the step's
// CheckIfClickedOnArrow(), and onHit runs when the step raises ARROW_CLICKED. Since the regular
// advance is held, onHit or something it starts must call GoToNextStoryboard().
void GameTutorial::WaitForArrowTapAt(Point screenPoint, double rotationDeg, double ratio, std::function<void()> onHit) {
  auto step = currentStoryboard;
  if (!step) return;
  if (arrow) arrow->ShowArrow(screenPoint, Radians(rotationDeg), ratio, false, false);
  // Must match the point where the arrow is drawn, as the tap is checked against the step.
  step->ArrowPos = screenPoint;
  CallNextStoryboard = false;
  // Weak, because the listener below is stored in the step itself and a shared pointer would keep
  // the step alive through its own listener.
  std::weak_ptr<StoryboardBase> waiting = step;
  CallNextClick = [waiting](Tap tap) {
    if (auto s = waiting.lock()) s->CheckIfClickedOnArrow(tap);
  };
  step->AddEventListener(TutorialStoryboardEvent::ARROW_CLICKED, life.Guard([this, waiting, onHit](Event&) {
    // Removed before onHit, which may already move the script to another step, so one wait gives
    // one hit.
    if (auto s = waiting.lock()) s->RemoveEventListenersOf(this);
    onHit();
  }),
                         0, this);
}

// The same wait for an arrow that stands on a map tile. Unlike the method above, it does nothing
// at all without an arrow.
void GameTutorial::WaitForArrowTapAtTile(Point tile, std::function<void()> onHit, double rotationDeg,
                                         std::optional<Point> padding) {
  auto step = currentStoryboard;
  if (!step || !arrow) return;
  Point point = tile;
  arrow->ShowArrowAtTile(point, Radians(rotationDeg), padding);
  // point went in as the tile; what ShowArrowAtTile() leaves in it is the position the step has to
  // check.
  step->ArrowPos = point;
  CallNextStoryboard = false;
  std::weak_ptr<StoryboardBase> waiting = step;
  CallNextClick = [waiting](Tap tap) {
    if (auto s = waiting.lock()) s->CheckIfClickedOnArrow(tap);
  };
  step->AddEventListener(TutorialStoryboardEvent::ARROW_CLICKED, life.Guard([this, waiting, onHit](Event&) {
    if (auto s = waiting.lock()) s->RemoveEventListenersOf(this);
    onHit();
  }),
                         0, this);
}

// --- the steps' actions ---

void GameTutorial::ShowMovementArrow() {
  SetBackAlpha(0);
  WaitForArrowTapAtTile(movementArrowTile, [this] {
    // Further taps are ignored while the hero walks; his arrival, not a tap, ends the step.
    CallNextClick = nullptr;
    if (arrow) arrow->HideArrow();
    if (left) left->HideDialog();
    auto* stage = Stage::getCurrentStage();
    if (!stage) return;
    WalkTo(stage->MainPlayer(), movementArrowTile, [this] {
      SetBackAlpha(tutorialBackAlpha);
      GoToNextStoryboard();
    });
  });
}

void GameTutorial::DoorSound() {
  // The sound has to be registered before it can be played by its id. If that fails, the step
  // simply goes on in silence.
  if (!root || !root->RegisterTutorialSound(DOOR_SOUND_ID, DOOR_SOUND_URL)) return;
  sounds::SoundManager::getInstance()->playSound(DOOR_SOUND_ID, 0.5, 1, true);
}

// Waits for one tap and then runs on a timetable counted from it: the hero turns at 0.1 s, the
// monsters appear at 1, 1.3 and 1.6 s, the camera returns to the hero at 2.5 s and the next step
// starts at 3.5 s.
void GameTutorial::AddMonsters() {
  CallNextStoryboard = false;
  CallNextClick = [this](Tap) {
    CallNextClick = nullptr;
    SetBackAlpha(0);
    if (left) left->Hide();
    auto* stage = Stage::getCurrentStage();
    if (!stage) return;
    // All three are made now but hidden, so that the delayed calls below find them and can bring
    // them in one after another.
    TrapMonster = CreateScriptedMonster(trapMonsterTile);
    ThrowMonster = CreateScriptedMonster(throwMonsterTile);
    MeleeMonster = CreateScriptedMonster(meleeMonsterTile);
    for (const auto& m : {TrapMonster, ThrowMonster, MeleeMonster})
      if (m) m->SetVisibility(false);
    Delay(1, [this] {
      for (const auto& m : {TrapMonster, ThrowMonster, MeleeMonster})
        if (m && m->ObjectInfo) m->OverwriteDirection(1);
    });
    Delay(0.1, [] {
      if (auto* s = Stage::getCurrentStage(); s && s->MainPlayer()) s->MainPlayer()->OverwriteDirection(6);
    });
    // zoomTime is in the script's seconds and the camera call gets a thousand times that: 0.5
    // becomes 500.
    if (TrapMonster) stage->IsometricView()->SetCameraTarget(TrapMonster, zoomTime * 1000);
    if (auto hud = stage->Hud(); hud && hud->AttackButton() && hud->AttackButton()->display()) {
      auto button = hud->AttackButton()->display();
      button->visible = true;
      // Visible but fully transparent first, so the fade has a start to rise from.
      button->alpha = 0;
      if (auto* juggler = platform::tween::Juggler::getInstance())
        platform::tween::TweenDisplay(*juggler, button, 1)->FadeTo(1);
    }
    // Takes a pointer to the member and not the monster itself, so the member is read when the
    // delay is over and a monster released by then is skipped.
    auto appear = [this](ObjectPtr GameTutorial::*which) {
      return [this, which] {
        const auto& m = this->*which;
        if (!m || !m->ObjectInfo) return;
        m->SetVisibility(true);
        m->AppearAnim();
      };
    };
    Delay(1, appear(&GameTutorial::TrapMonster));
    Delay(1.3, appear(&GameTutorial::ThrowMonster));
    Delay(1.6, appear(&GameTutorial::MeleeMonster));
    Delay(2.5, [this] {
      auto* s = Stage::getCurrentStage();
      if (s && s->MainPlayer()) s->IsometricView()->SetCameraTarget(s->MainPlayer(), zoomTime * 1000);
      Delay(1, [this] { GoToNextStoryboard(); });
    });
  };
}

void GameTutorial::ShowTrapArrow() {
  auto* stage = Stage::getCurrentStage();
  auto hud = stage ? stage->Hud() : nullptr;
  if (!hud || !hud->BottomPanel() || hud->BottomPanel()->AllTrapIcon().empty()) return;
  // The script uses the first trap slot, which the check above guarantees to exist.
  const auto& slot = hud->BottomPanel()->AllTrapIcon().front();
  Point point{0, 0};
  if (const auto& bone = slot->TrapBone()) {
    if (auto display = bone->Display()) {
      double iconWidth = 0;
      if (auto* child = bone->ChildArmature()) {
        if (auto icon = child->GetBone("Icon")) iconWidth = armature::ArmatureUtils::GetRectFromBone(*icon).width;
      }
      // A quarter of the icon's width to the right of the bone's origin: an icon 80 wide gives 20.
      // Without an icon the width is 0 and the arrow points at the origin itself.
      point = display->LocalToGlobal({iconWidth / 4, 0});
    }
  }
  WaitForArrowTapAt(point, 90, 1, [this] {
    auto* s = Stage::getCurrentStage();
    if (!s || !s->StageTrapSetter()) return;
    auto setter = s->StageTrapSetter();
    // Stays in force through the drag and the confirmation, until WaitForTrapAdded() passes
    // nullopt.
    setter->OverrideManuallyCollision(trapDestinationTile);
    setArrowAtTrapDestination = true;
    // Added in step 12, but it serves step 13: MoveTrapAtDestination() only shows the starting
    // arrow and holds the advance, and this listener moves on to step 14 once the trap reaches its
    // tile.
    setter->AddEventListener(stages::trapsetter::TrapSetter::CHANGE, life.Guard([this](Event&) {
      auto* st = Stage::getCurrentStage();
      auto ts = st ? st->StageTrapSetter() : nullptr;
      if (!ts) return;
      // The first change moves the arrow from the trap's start to its destination. The flag keeps
      // later changes from repeating the sound.
      if (setArrowAtTrapDestination) {
        setArrowAtTrapDestination = false;
        Point tile = trapDestinationTile;
        if (arrow) {
          arrow->ShowArrowAtTile(tile, Radians(-90));
          arrow->PlayArrowSound();
        }
      }
      const Point at = ts->TrapPosition();
      // Both coordinates must match exactly; a neighbouring tile does not count.
      if (at.x == trapDestinationTile.x && at.y == trapDestinationTile.y) {
        // Removed before the drag is stopped, so a change raised by that cannot advance the script
        // twice.
        ts->RemoveEventListener(stages::trapsetter::TrapSetter::CHANGE, this);
        ts->StopDrag();
        if (arrow) arrow->HideArrow();
        Delay(0.1, [this] { GoToNextStoryboard(); });
      }
    }),
                             0, this);
    // The trap starts on the tile one further in y than the hero's: a hero at (40, 44) gives (40,
    // 45).
    const auto heroTile = s->MainPlayerTile();
    s->AddTrapToMainPlayer(SPIKE_TRAP, {heroTile.x, heroTile.y + 1});
    sounds::SoundManager::getInstance()->playSound(BUTTON_CLICK_URL);
    if (arrow) arrow->HideArrow();
    GoToNextStoryboard();
  });
}

void GameTutorial::MoveTrapAtDestination() {
  Point tile = trapStartTile;
  if (arrow) arrow->ShowArrowAtTile(tile, Radians(90), Point{45, 0});
  CallNextStoryboard = false;
  // Out of the way while the trap is dragged; WaitForTrapAdded() shows it again once the trap is
  // confirmed.
  if (overlay) overlay->visible = false;
  if (left && left->Bubble()) left->Bubble()->SetBubbleOffset(20, 100);
}

void GameTutorial::WaitForTrapAdded() {
  auto* stage = Stage::getCurrentStage();
  auto setter = stage ? stage->StageTrapSetter() : nullptr;
  if (!setter) return;
  if (setter->AcceptTrapImage() && setter->TrapInterface() && arrow) {
    const auto& accept = *setter->AcceptTrapImage();
    // Half the image's width across and a quarter of its height down: an image at (10, 20), 40 by
    // 40, gives (30, 30) in the trap interface's coordinates, which are then made global.
    const Point inInterface{accept.x + accept.Width() / 2, accept.y + accept.Height() / 4};
    arrow->ShowArrow(setter->TrapInterface()->LocalToGlobal(inInterface), 0, 1, false, false);
  }
  CallNextStoryboard = false;
  // Two events in a row end this step: SELECT, when the player confirms the spot, and
  // STAGE_TRAP_ADDED, when the trap is on the stage. The second listener is added inside the
  // first, and both remove themselves when they fire.
  setter->AddEventListener(stages::trapsetter::TrapSetter::SELECT, life.Guard([this](Event&) {
    auto* s = Stage::getCurrentStage();
    if (!s) return;
    if (auto ts = s->StageTrapSetter()) ts->RemoveEventListener(stages::trapsetter::TrapSetter::SELECT, this);
    if (arrow) arrow->HideArrow();
    if (overlay) overlay->visible = true;
    if (left) left->HideDialog();
    s->AddEventListener(StageEvent::STAGE_TRAP_ADDED, life.Guard([this](Event&) {
      auto* st = Stage::getCurrentStage();
      if (!st) return;
      st->RemoveEventListener(StageEvent::STAGE_TRAP_ADDED, this);
      SetBackAlpha(tutorialBackAlpha);
      GoToNextStoryboard();
      // Lifted only after the trap has been added, so the chosen tile holds until then.
      if (auto ts = st->StageTrapSetter()) ts->OverrideManuallyCollision(std::nullopt);
    }),
                        0, this);
  }),
                           0, this);
}

void GameTutorial::KillTrapMonster() {
  CallNextStoryboard = false;
  CallNextClick = [this](Tap) {
    CallNextClick = nullptr;
    SetBackAlpha(0);
    auto* stage = Stage::getCurrentStage();
    if (!stage) return;
    // No arrival callback here: the step ends when an object is removed from the stage, not when
    // the monster reaches the trap.
    WalkTo(TrapMonster, trapDestinationTile);
    WalkTo(stage->MainPlayer(), {42, 45});
    if (left) left->Hide();
    // The listener does not look at which object was removed, so the script must not let another
    // one leave the stage during this step.
    stage->AddEventListener(StageEvent::STAGE_OBJECT_REMOVED, life.Guard([this](Event&) {
      if (auto* s = Stage::getCurrentStage()) s->RemoveEventListener(StageEvent::STAGE_OBJECT_REMOVED, this);
      TrapMonster = nullptr;
      SetBackAlpha(tutorialBackAlpha);
      GoToNextStoryboard();
    }),
                            0, this);
  };
}

// Shows the monster for a second, then has the player send the hero to heroTile. It does not touch
// the monster's health; the attack is left to AttackWith() in the next step. The delayed calls
// capture only the tile, not the reference to the monster.
void GameTutorial::KillMonsterAt(ObjectPtr& monster, Point heroTile) {
  CallNextStoryboard = false;
  // Taps do nothing during the second before the arrow appears.
  CallNextClick = nullptr;
  SetBackAlpha(0);
  auto* stage = Stage::getCurrentStage();
  if (!stage) return;
  if (monster) stage->IsometricView()->SetCameraTarget(monster, 500);
  Delay(1, [this, heroTile] {
    WaitForArrowTapAtTile(heroTile, [this, heroTile] {
      CallNextClick = nullptr;
      if (arrow) arrow->HideArrow();
      if (left) left->HideDialog();
      auto* s = Stage::getCurrentStage();
      if (!s) return;
      WalkTo(s->MainPlayer(), heroTile, [this] { GoToNextStoryboard(); });
    });
  });
}

void GameTutorial::AttackWith(bool melee) {
  if (melee) MeleeMonster = nullptr;
  CallNextStoryboard = false;
  auto* stage = Stage::getCurrentStage();
  auto hud = stage ? stage->Hud() : nullptr;
  if (!hud || !hud->AttackButton() || !hud->AttackButton()->display()) return;
  const auto& button = hud->AttackButton()->display();
  if (arrow) {
    // The point is given in the button's own coordinates, so its size is taken without scale: a
    // width of 120 at scale 1.5 gives 80. A scale of 0 gives 0 and avoids the division.
    const double w = button->scaleX != 0 ? button->Width() / button->scaleX : 0;
    const double h = button->scaleY != 0 ? button->Height() / button->scaleY : 0;
    const auto bounds = button->GetBounds(button.get());
    arrow->ShowArrow(button->LocalToGlobal({bounds.x + w / 2, bounds.y + h / 5}), 0, 1, false, false);
  }
  // Hidden so that the tap reaches the real attack button. Its ATTACK_TAPPED event, not
  // CallNextClick, ends the step.
  if (overlay) overlay->visible = false;
  hud->AttackButton()->AddEventListener(stages::hud::HudEvent::ATTACK_TAPPED, life.Guard([this, melee](Event&) {
    auto* s = Stage::getCurrentStage();
    if (auto h = s ? s->Hud() : nullptr; h && h->AttackButton())
      h->AttackButton()->RemoveEventListener(stages::hud::HudEvent::ATTACK_TAPPED, this);
    if (arrow) arrow->HideArrow();
    if (overlay) overlay->visible = true;
    SetBackAlpha(tutorialBackAlpha);
    GoToNextStoryboard();
    if (!melee) ThrowMonster = nullptr;
  }),
                                        0, this);
}

// Plays without any tap: the monster is shown for a second, walks to the house, and the first
// object removed after that ends the step.
void GameTutorial::ShowArriveMonsterOnHouse() {
  CallNextStoryboard = false;
  CallNextClick = nullptr;
  SetBackAlpha(0);
  auto* stage = Stage::getCurrentStage();
  if (!stage) return;
  HouseMonster = CreateScriptedMonster(arriveAtHouseMonsterTile, true);
  if (!HouseMonster) return;
  stages::isovellobject::IsoVellObject::SetSoundObject(HouseMonster);
  stage->IsometricView()->SetCameraTarget(HouseMonster, zoomTime * 1000);
  Delay(1, [this] {
    auto* s = Stage::getCurrentStage();
    if (!s || !HouseMonster || !HouseMonster->ObjectInfo) return;
    // The route to the house is a single tile, so index 0 is also its last entry.
    HouseMonster->DestinationFinalPath = {arriveAtHouseMonsterHouseTile};
    HouseMonster->DestinationFinalPathIndex = 0;
    if (s->MapInfo()) HouseMonster->MoveToTile(*s->MapInfo(), arriveAtHouseMonsterHouseTile, true);
    HouseMonster->IsPathMovingTowardFinalDestination = true;
    s->AddEventListener(StageEvent::STAGE_OBJECT_REMOVED, life.Guard([this](Event&) {
      if (auto* st = Stage::getCurrentStage()) st->RemoveEventListener(StageEvent::STAGE_OBJECT_REMOVED, this);
      HouseMonster = nullptr;
      SetBackAlpha(tutorialBackAlpha);
      Delay(0.25, [this] { GoToNextStoryboard(); });
    }),
                        0, this);
  });
}

void GameTutorial::FinishGameTutorial() {
  CallNextStoryboard = false;
  // UnloadGameTutorial() reads an empty tap as a quit. This is the regular end, so a tap without a
  // position is passed on as (0, 0) to keep a value in it.
  CallNextClick = [this](Tap tap) { UnloadGameTutorial(tap ? tap : Tap(Point{0, 0})); };
  SetBackAlpha(tutorialBackAlpha);
}

// --- the end ---

void GameTutorial::StopStageListeners() {
  if (auto* events = root ? root->Events() : nullptr) events->RemoveEventListenersOf(this);
  auto* stage = Stage::getCurrentStage();
  if (!stage) return;
  stage->RemoveEventListenersOf(this);
  if (auto setter = stage->StageTrapSetter()) setter->RemoveEventListenersOf(this);
  if (auto* spawner = stage->Spawner()) spawner->RemoveEventListenersOf(this);
  if (auto hud = stage->Hud(); hud && hud->AttackButton()) hud->AttackButton()->RemoveEventListenersOf(this);
  if (auto cloud = stages::transitions::CloudTransition::Built()) cloud->RemoveEventListenersOf(this);
  if (arrow) arrow->RemoveEventListenersOf(this);
  for (const auto& step : storyboards.TutorialStoryboards()) step->RemoveEventListenersOf(this);
}

void GameTutorial::UnloadGameTutorial(Tap tap) {
  // A second call, such as a quit during the closing delay, does nothing.
  // EndStageTutorialInCloud() clears the flag again.
  if (disposed || unloading) return;
  unloading = true;
  const bool byLastTap = tap.has_value();
  // Whatever the script scheduled or listens for ends here: a quit in the middle of a timed
  // step leaves nothing to fire on the stage or on the screen that follows.
  ++generation;
  // Must come before the Delay() and Guard() further down: those belong to the new life and still
  // run, while the ones made earlier are dropped.
  life.Renew();
  StopStageListeners();
  if (currentStoryboard) currentStoryboard->EndStep();
  CallNextClick = nullptr;
  CallNextStoryboard = false;
  SetBackAlpha(0);
  if (left) left->Hide();
  if (right) right->Hide();
  if (arrow) arrow->HideArrow();
  RouteTaps(false);
  auto* stage = Stage::getCurrentStage();
  if (stage) {
    stage->SetTouchable(false);
    // The stage is on its way out and must not ask for the unload again.
    stage->OnUnloadGameTutorial = nullptr;
  }
  Delay(END_DELAY_S, [this, byLastTap] {
    // Fetched again, since the stage may have gone during the delay.
    auto* s = Stage::getCurrentStage();
    if (s) {
      // The transition gets the stage as a weak pointer and calls EndStageTutorialInCloud()
      // through the guard. The stage tutorial's last work is therefore done from within the cloud.
      stages::transitions::StageMapSeasonTransition::CreateTransition(
          std::weak_ptr<stages::transitions::ITransitionStage>(std::static_pointer_cast<Stage>(s->shared_from_this())),
          nullptr, false, byLastTap, life.Guard([this] { EndStageTutorialInCloud(); }), true, false);
    }
    if (root) {
      if (auto settings = root->Settings()) settings->ShowGameTutorial = false;
      root->SaveProfile();
    }
    // Without a stage there is no transition to make this call, so it is made here and the home
    // screen still follows.
    if (!s) EndStageTutorialInCloud();
  });
}

void GameTutorial::EndStageTutorialInCloud() {
  if (disposed) return;
  // The widgets outlive the stage: they serve the home-screen tutorial.
  if (overlay) overlay->RemoveFromParent();
  if (left && left->Armature()) left->Armature()->Display()->RemoveFromParent();
  if (right && right->Armature()) right->Armature()->Display()->RemoveFromParent();
  // Lets go of the stage's objects, so that the director does not keep them alive after the stage.
  TrapMonster = ThrowMonster = MeleeMonster = HouseMonster = BrotherMonster = nullptr;
  unloading = false;
  if (root) root->StageFinish();
  storyboards.Dispose();
  currentStoryboard = nullptr;
  // The steps are gone but the widgets remain, so HomeScreenStarted() finds left set and goes
  // straight to StartHome(false).
  currentIndex = 0;
}

}  // namespace vodurozarorezi::hedgewick::tutorial
