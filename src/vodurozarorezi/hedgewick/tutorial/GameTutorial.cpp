// The tutorial director's engine: the instance, the steps' start, the tap routing, the overlay,
// the widgets' layout and the director's end. The scripts are GameTutorialStage.cpp and
// GameTutorialHome.cpp.
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

#include <cmath>

#include "platform/core/Trace.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::gesture::GestureEvent;

// --- instance ---

GameTutorial* GameTutorial::getInstance() {
  // A disposed director has been moved out of this slot, so the next call builds a fresh one as
  // long as a root is installed.
  if (!instance && root) instance = std::make_unique<GameTutorial>();
  return instance.get();
}

void GameTutorial::Reset() {
  // Dispose moves the instance into the retired slot, so the retired reset is what frees it. The
  // root goes last because Dispose still calls it to drop the tutorial files.
  if (instance) instance->Dispose();
  instance.reset();
  retired.reset();
  root = nullptr;
}

void GameTutorial::SetRoot(std::shared_ptr<ITutorialRoot> value) { root = std::move(value); }

GameTutorial::GameTutorial() {
  // Without a display the overlay starts as 1 by 1.
  double width = 1, height = 1;
  if (auto* stage = root ? root->DisplayStage() : nullptr) {
    width = stage->StageWidth();
    height = stage->StageHeight();
  }
  overlay = std::make_shared<platform::display::Quad>(width, height, 0x000000);
  overlay->alpha = 0;
  overlay->touchable = true;
}

GameTutorial::~GameTutorial() { Dispose(); }

// --- engine ---

void GameTutorial::Delay(double seconds, std::function<void()> call) {
  if (disposed || !call) return;
  // The guard ties the call to the script's lifetime, which Dispose ends, so a pending call is
  // dropped instead of reaching a dead script.
  auto guarded = life.Guard(std::move(call));
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(std::move(guarded), seconds);
  } else {
    // With no juggler the call runs at once, before Delay returns, so callers must finish their
    // own state changes first.
    guarded();
  }
}

void GameTutorial::EnsureRecognizer() {
  // Made once and kept. If there is no display yet nothing is made, and the next StartStoryboard
  // tries again.
  if (tapRecognizer || !root) return;
  auto* stage = root->DisplayStage();
  if (!stage) return;
  tapRecognizer = std::make_unique<platform::gesture::TapGesture>(stage->shared_from_this());
}

void GameTutorial::RouteTaps(bool on) {
  // Repeating the same state does nothing, so the listener is never added twice and one tap cannot
  // advance two steps.
  if (!tapRecognizer || on == tapsRouted) return;
  tapsRouted = on;
  if (!on) {
    tapRecognizer->RemoveEventListenersOf(this);
    return;
  }
  tapRecognizer->AddEventListener(
      GestureEvent::RECOGNIZED,
      [this](platform::core::Event& e) {
        auto& tap = static_cast<GestureEvent&>(e);
        StageClicked(Point{tap.locationX, tap.locationY});
      },
      0, this);
}

void GameTutorial::StartStoryboard() {
  if (disposed) return;
  // The recognizer has to come first, as RouteTaps does nothing without one. The script resumes at
  // currentIndex, which is not reset here.
  EnsureRecognizer();
  RouteTaps(true);
  SetBackAlpha(tutorialBackAlpha);
  SetCurrentStoryboard();
}

void GameTutorial::SetCurrentStoryboard() {
  if (disposed) return;
  const auto& list = storyboards.TutorialStoryboards();
  if (currentIndex >= list.size()) {
    // The scripts end in their last step; an advance past it is a fault of the script.
    platform::core::Trace("tutorial: no step at index " + std::to_string(currentIndex));
    return;
  }
  currentStoryboard = list[currentIndex];
  // This copy keeps the step alive while its actions run and lets the check after them notice that
  // they moved on to another step or ended the director.
  auto step = currentStoryboard;
  auto* character = step->Character;
  // The face is rebuilt only when it differs from the one shown, or on the first step after the
  // widgets were built. A failed build leaves the old face.
  if (character && root && (firstStep || character->CurrentArmatureName() != step->ArmatureName)) {
    if (auto factory = root->TutorialFactory()) {
      if (auto face = factory->BuildArmature(step->ArmatureName, SKELETON, ATLAS)) character->UpdateCharacter(face);
    }
  }
  if (character) {
    character->Show();
    character->ShowDialog(*step);
  }
  step->RunActions();
  if (disposed || step != currentStoryboard) return;
  step->StoryboardAction();
  // Set before Delay, since Delay may clear it immediately when there is no juggler.
  tapIgnore = true;
  // Not cancelled by the next step: a step started sooner is protected only until this clears.
  Delay(TAP_IGNORE_S, [this] { tapIgnore = false; });
  firstStep = false;
}

void GameTutorial::GoToNextStoryboard() {
  if (disposed) return;
  // Drops the waiting handler and advances through the tap routing, so an open settings panel or
  // the ignore time holds this back too.
  CallNextClick = nullptr;
  CallNextStoryboard = true;
  StageClicked(std::nullopt);
}

void GameTutorial::StageClicked(Tap tap) {
  if (disposed) return;
  auto* stage = stages::Stage::getCurrentStage();
  if (stage && stage->MyStageAsset()) {
    auto hud = stage->Hud();
    if (hud && hud->HudSettingsPanel()) return;
    // Tested before tapIgnore, so the options button works even at the start of a step. Both
    // distances must be under 25: with the button at (100, 40), a tap at (124, 60) hits and one at
    // (125, 40) misses.
    if (hud && tap && std::abs(tap->x - optionsButtonPoint.x) < OPTIONS_HIT_DISTANCE &&
        std::abs(tap->y - optionsButtonPoint.y) < OPTIONS_HIT_DISTANCE) {
      hud->OptionTapped();
      return;
    }
  }
  if (tapIgnore) return;
  if (CallNextClick) {
    auto call = CallNextClick;  // the handler may replace itself
    call(tap);
    if (disposed) return;
  }
  // Read after the handler has run, so a handler can decide whether its tap also advances the
  // script.
  if (CallNextStoryboard) {
    ++currentIndex;
    SetCurrentStoryboard();
  }
}

// --- overlay and stage ---

void GameTutorial::SetBackAlpha(double alpha, bool visibleOnComplete) {
  if (disposed || !overlay) return;
  auto* juggler = platform::tween::Juggler::getInstance();
  // Removes a running fade so that two fades do not compete over the alpha and the visibility.
  if (juggler) juggler->RemoveTweens(overlay.get());
  // A fade-in must be visible from its start; a fade-out is hidden only once it completes.
  if (overlay->alpha == 0 && visibleOnComplete) overlay->visible = true;
  if (!juggler) {
    overlay->alpha = alpha;
    overlay->visible = visibleOnComplete;
    return;
  }
  auto fade = platform::tween::TweenDisplay(*juggler, overlay, FADE_S);
  fade->FadeTo(alpha);
  std::weak_ptr<platform::display::Quad> shown = overlay;
  fade->OnComplete([shown, visibleOnComplete] {
    if (auto o = shown.lock()) o->visible = visibleOnComplete;
  });
}

void GameTutorial::SetStageInteraction(bool on) {
  auto* stage = stages::Stage::getCurrentStage();
  if (disposed || !stage) return;
  if (on) {
    stage->SetMapInteraction();
  } else {
    stage->RemoveMapInteraction();
  }
  if (auto hud = stage->Hud(); hud && hud->BottomPanel() && hud->BottomPanel()->PanelArmature())
    hud->BottomPanel()->PanelArmature()->Display()->touchable = on;
}

void GameTutorial::AddOverlayAndCharacters(platform::display::DisplayObjectContainer& container) {
  // The overlay is null only after Dispose, so this check also covers its use below.
  if (disposed) return;
  // The director may be made before the root is on the display: the overlay takes the display's
  // size when it is put up.
  if (auto* stage = root ? root->DisplayStage() : nullptr) {
    overlay->SetWidth(stage->StageWidth());
    overlay->SetHeight(stage->StageHeight());
  }
  container.AddChild(overlay);
  if (left && left->Armature()) container.AddChild(left->Armature()->Display());
  if (right && right->Armature()) container.AddChild(right->Armature()->Display());
}

// --- widgets ---

bool GameTutorial::BuildWidgets() {
  if (disposed || !root) return false;
  auto factory = root->TutorialFactory();
  if (!factory) return false;
  auto leftArmature = factory->BuildArmature(LEFT_ARMATURE, SKELETON, ATLAS);
  auto rightArmature = factory->BuildArmature(RIGHT_ARMATURE, SKELETON, ATLAS);
  auto arrowArmature = factory->BuildArmature(ARROW_ARMATURE, SKELETON, ATLAS);
  // All three are checked before any member is assigned, so a failure leaves the existing widgets
  // in place.
  if (!leftArmature || !rightArmature || !arrowArmature) {
    platform::core::Trace("tutorial: the tutorial files lack the character or arrow armatures");
    return false;
  }
  left = std::make_shared<TutorialCharacter>(leftArmature, TutorialCharacter::CHARACTER_POSITION_LEFT);
  right = std::make_shared<TutorialCharacter>(rightArmature, TutorialCharacter::CHARACTER_POSITION_RIGHT);
  auto* stage = root->DisplayStage();
  arrow = std::make_shared<TutorialArrow>(arrowArmature, stage ? stage->StageWidth() : 800, root->DeviceScale());
  // Reads the static root at each call, so the arrow gets null once the root is gone.
  arrow->TopContainer = []() -> platform::display::DisplayObjectContainer* {
    return root ? root->DisplayStage() : nullptr;
  };
  firstStep = true;
  ResizeCharacter();
  return true;
}

void GameTutorial::ResizeCharacter() {
  auto* stage = root ? root->DisplayStage() : nullptr;
  // The width divides below, so it must be positive.
  if (!left || !right || !stage || left->Width <= 0) return;
  const double W = stage->StageWidth();
  const double H = stage->StageHeight();
  const double s = root->DeviceScale();
  const double w = left->Width;
  const double h = left->Height;
  // Both characters share the left one's scale, capped so that each stays 10 short of half the
  // screen. With W = 1000, s = 1 and w = 500, k is 650 / 500 = 1.3; 650 exceeds 490, so k becomes
  // 0.98 and a gap of 20 remains between them.
  double k = (W / 2.5 + W / 4 * s) / w;
  if (w * k > W / 2 - 10) k = (W / 2 - 10) / w;
  auto leftDisplay = left->Armature()->Display();
  auto rightDisplay = right->Armature()->Display();
  leftDisplay->scaleX = leftDisplay->scaleY = k;
  leftDisplay->x = 0;
  // Puts the scaled figure's bottom edge on the bottom of the screen.
  leftDisplay->y = H - h * k;
  rightDisplay->scaleX = rightDisplay->scaleY = k;
  rightDisplay->x = W - w * k;
  rightDisplay->y = H - h * k;
}

// --- lifecycle ---

void GameTutorial::Dispose() {
  if (disposed) return;
  // Pending calls are cut off before anything they might use is torn down.
  ++generation;
  life.End();
  StopStageListeners();
  if (currentStoryboard) currentStoryboard->EndStep();
  if (tapRecognizer) {
    // Must run while the recognizer still exists, because RouteTaps returns early without it.
    RouteTaps(false);
    tapRecognizer->Dispose();
    tapRecognizer = nullptr;
  }
  if (left) left->Dispose();
  if (right) right->Dispose();
  left = right = nullptr;
  storyboards.Dispose();
  if (arrow) arrow->Dispose();
  arrow = nullptr;
  if (overlay) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveTweens(overlay.get());
    overlay->RemoveFromParent(true);
    overlay = nullptr;
  }
  currentStoryboard = nullptr;
  CallNextClick = nullptr;
  disposed = true;
  // Moving into retired frees the director disposed before this one, while this object stays valid
  // for the rest of the call. A director that is not the shared instance stays with its owner.
  if (instance.get() == this) retired = std::move(instance);
  if (root) root->DisposeTutorialFiles();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
