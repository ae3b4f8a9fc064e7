// The tutorial character: appear and disappear, faces, and the bubble's placement at the mouth.
#include "vodurozarorezi/hedgewick/tutorial/TutorialCharacter.h"

#include <algorithm>

#include "platform/skeleton/AnimationEvent.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::display::Point;
using platform::skeleton::AnimationEvent;
using SkArmature = platform::skeleton::Armature;

namespace {

// Runs a tutorial character whose frame slides in, wears a face and speaks through a bubble at the
// face's mouth. ShowDialog stores the step's texts as pending; the bubble opens at once if the
// character is shown with its bubble closed, after the Appear animation if it was hidden, or after
// the Hide animation if it was already open. The flag bubbleToShow carries that wait, and
// whichever completion handler uses it clears it. UpdateCharacter should come before the bubble
// opens, because OpenBubble needs a current face to find the mouth.
void HideBone(SkArmature* armature, const std::string& name) {
  if (!armature) return;
  if (auto bone = armature->GetBone(name)) {
    bone->visible = false;
    armature->InvalidateUpdate();
  }
}

platform::tween::Juggler* JugglerOrNull() { return platform::tween::Juggler::getInstance(); }

}  // namespace

TutorialCharacter::TutorialCharacter(std::shared_ptr<SkArmature> characterArmature, const std::string& side)
    : ArmatureBase(std::move(characterArmature)), position(side) {
  if (!armature) return;
  armature->Display()->touchable = false;
  bubble = std::make_unique<TutorialBubble>(armature->GetBone("Bubble"));
  auto* part = CharacterPart();
  if (part) {
    if (auto back = part->GetBone("Back")) {
      // The Back bone marks the area faces are fitted into. Without it both sizes stay 0 and
      // FitFace leaves faces as they come.
      const auto r = armature::ArmatureUtils::GetRectFromBone(*back);
      frameWidth = r.width;
      frameHeight = r.height;
    }
    // The face holders: sprites in the holder slots, so a face is a child of its holder.
    holder1 = std::make_shared<platform::display::Sprite>();
    holder2 = std::make_shared<platform::display::Sprite>();
    if (auto slot = part->GetSlot("Character1")) slot->SetDisplay(holder1);
    if (auto slot = part->GetSlot("Character2")) slot->SetDisplay(holder2);
    part->InvalidateUpdate();
  }
  HideBone(armature.get(), "Back");
  HideBone(part, "Back");
  holder2->alpha = 0;
  armature->AddEventListener(
      AnimationEvent::COMPLETE,
      [this](platform::core::Event& e) {
        auto& event = static_cast<AnimationEvent&>(e);
        if (event.animationName == "Appear") AppearCompleted();
      },
      0, this);
  if (bubble) {
    if (auto* frame = bubble->BubbleArmature()) {
      frame->AddEventListener(
          AnimationEvent::COMPLETE,
          [this](platform::core::Event& e) {
            auto& event = static_cast<AnimationEvent&>(e);
            // A bubble closed to change its text opens again with the new one.
            if (event.animationName == "Hide" && bubbleToShow && visibility == SHOWN) {
              bubbleToShow = false;
              PutText();
              OpenBubble();
            }
          },
          0, this);
    }
    // Starts closed without animation, so no Hide completion is involved in the first opening.
    bubble->Hide(false);
  }
  armature->Display()->visible = false;
}

TutorialCharacter::~TutorialCharacter() { Dispose(); }

SkArmature* TutorialCharacter::CharacterPart() const {
  if (!armature) return nullptr;
  auto bone = armature->GetBone("Character");
  return bone ? bone->ChildArmature() : nullptr;
}

std::string TutorialCharacter::CurrentArmatureName() const { return currentFace ? currentFace->Name() : ""; }

void TutorialCharacter::Show() {
  if (disposed || !armature) return;
  armature->Display()->visible = true;
  if (visibility == SHOWN) return;
  visibility = SHOWN;  // appearing: a second Show does not replay the animation
  armature->GetAnimation().GotoAndPlay("Appear", -1, -1, 1);
}

void TutorialCharacter::AppearCompleted() {
  if (disposed || visibility != SHOWN) return;
  // Rests on the first frame of Disappear, the frame from which Hide later plays.
  armature->GetAnimation().GotoAndStop("Disappear", 0);
  // Guarded by life, which Dispose ends, because the juggler may hold the call beyond this
  // object's use.
  auto open = life.Guard([this] {
    // Checked again after the delay: a Hide in between clears both conditions, and the bubble must
    // then stay closed.
    if (visibility != SHOWN || !bubbleToShow) return;
    bubbleToShow = false;
    PutText();
    OpenBubble();
    if (bubble) bubble->PlayBubbleSound();
  });
  if (auto* juggler = JugglerOrNull()) {
    juggler->DelayCall(open, BUBBLE_OPEN_DELAY_S);
  } else {
    open();
  }
}

// Works only from SHOWN, so a repeated Hide does not replay the animation. It also cancels a
// bubble still waiting to open.
void TutorialCharacter::Hide() {
  if (disposed || !armature || visibility != SHOWN) return;
  visibility = HIDDEN;
  bubbleToShow = false;
  armature->GetAnimation().GotoAndPlay("Disappear", -1, -1, 1);
  HideDialog();
}

void TutorialCharacter::UpdateCharacter(std::shared_ptr<SkArmature> face) {
  if (disposed || !face || !holder1) return;
  // FitFace replaces this scale; a face without a usable Back bone is drawn at 1.
  face->Display()->scaleX = face->Display()->scaleY = 1;
  armature::AnimationClock::Current().Add(face);
  // Nothing is visible while hidden, so both old faces are released and the new one goes straight
  // into the first holder at full alpha.
  if (visibility != SHOWN) {
    if (previousFace) armature::ArmatureRelease::Release(previousFace);
    if (currentFace) armature::ArmatureRelease::Release(currentFace);
    previousFace = nullptr;
    currentFace = face;
    holder1->RemoveChildren();
    holder2->RemoveChildren();
    holder1->AddChild(face->Display());
    holder1->alpha = 1;
    holder2->alpha = 0;
  } else {
    if (previousFace) armature::ArmatureRelease::Release(previousFace);
    // The replaced face is kept rather than released, as it may still be fading out; it is
    // released at the next change or in Dispose.
    previousFace = currentFace;
    currentFace = face;
    holder2->RemoveChildren();
    holder2->AddChild(face->Display());
    holder2->alpha = 0;
    if (auto* juggler = JugglerOrNull()) {
      // Fades left from an earlier change would otherwise fight the new ones over the same alpha.
      juggler->RemoveTweens(holder1.get());
      juggler->RemoveTweens(holder2.get());
      platform::tween::TweenDisplay(*juggler, holder1, FACE_FADE_S)->FadeTo(0);
      platform::tween::TweenDisplay(*juggler, holder2, FACE_FADE_S)->FadeTo(1);
    } else {
      holder1->alpha = 0;
      holder2->alpha = 1;
    }
  }
  FitFace();
}

void TutorialCharacter::FitFace() {
  if (!currentFace) return;
  auto back = currentFace->GetBone("Back");
  if (!back) return;
  const auto r = armature::ArmatureUtils::GetRectFromBone(*back);
  if (r.width <= 0 || r.height <= 0 || frameWidth <= 0 || frameHeight <= 0) return;
  // The smaller ratio keeps the whole Back area inside the frame. For a 300 by 200 frame and a 400
  // by 400 area, min(0.75, 0.5) gives 0.5, so the face takes 200 by 200.
  const double s = std::min(frameWidth / r.width, frameHeight / r.height);
  auto display = currentFace->Display();
  display->scaleX = display->scaleY = s;
  // Spare width goes to the left of a right-hand character, so the face touches the outer edge;
  // spare height goes above it. In that example x is 300 - 200 = 100 and y is 0.
  const double x = position == CHARACTER_POSITION_RIGHT ? frameWidth - r.width * s : 0;
  const double y = frameHeight - r.height * s;
  // Takes out the area's own scaled origin: with r.x = 10 the display goes to 100 - 5 = 95.
  display->x = x - r.x * s;
  display->y = y - r.y * s;
  HideBone(currentFace.get(), "Back");
  // Hidden from view only; OpenBubble still reads this bone's rectangle.
  HideBone(currentFace.get(), "MouthPosition");
}

void TutorialCharacter::ShowDialog(StoryboardBase& storyboard, bool) {
  if (disposed || !bubble) return;
  pendingText = storyboard.Text();
  const auto caption = storyboard.ButtonText();
  // Remembers whether a caption was given, since an empty caption still asks for the button.
  pendingHasButton = caption.has_value();
  pendingButton = caption.value_or("");
  if (visibility != SHOWN) {
    // AppearCompleted picks this up once the character has been shown and has slid in.
    bubbleToShow = true;
    PutText();
    return;
  }
  if (bubbleState == BUBBLE_HIDE) {
    bubbleToShow = false;
    PutText();
    OpenBubble();
    bubble->PlayBubbleSound();
  } else {
    // Close, then open with the new text when the closing animation completes.
    bubbleToShow = true;
    // Marked closed as soon as the closing starts. A further ShowDialog during it opens the bubble
    // directly and clears bubbleToShow, so the interrupted closing has nothing left to reopen.
    bubbleState = BUBBLE_HIDE;
    bubble->Hide(true);
    bubble->PlayBubbleSound();
  }
}

void TutorialCharacter::PutText() {
  if (!bubble) return;
  if (pendingHasButton) {
    bubble->SetTextWithButton(pendingText, pendingButton);
  } else {
    bubble->SetText(pendingText);
  }
}

void TutorialCharacter::OpenBubble() {
  if (!bubble || !currentFace) return;
  auto mouth = currentFace->GetBone("MouthPosition");
  auto bone = bubble->BubbleBone();
  if (mouth && bone) {
    const auto r = armature::ArmatureUtils::GetRectFromBone(*mouth);
    const Point inFace{r.x + r.width / 2, r.y + r.height / 2};
    // The mouth lies in the face's space and the bubble in the frame's, so the point passes
    // through global coordinates; this takes in the face's fitted scale and position.
    const Point global = currentFace->Display()->LocalToGlobal(inFace);
    const Point inFrame = armature->Display()->GlobalToLocal(global);
    // The bone's offset moves it from its setup place onto the mouth point (plus the extra).
    const auto& setup = bone->Data().transform;
    // With the mouth at 120, an extra of 10 and a setup place of 50, the offset is 80, which puts
    // the bone at 130.
    bone->offset.x = inFrame.x + bubble->addToOffset.x - setup.x;
    bone->offset.y = inFrame.y + bubble->addToOffset.y - setup.y;
    bone->InvalidUpdate();
  }
  if (auto* inner = bubble->InnerArmature()) {
    // An extra offset beyond 30 downwards selects the lower variant; exactly 30 still uses the
    // upper one.
    const bool below = bubble->addToOffset.y > 30;
    if (auto b = inner->GetBone("Bubble")) b->visible = !below;
    if (auto b = inner->GetBone("BubbleBottom")) b->visible = below;
    inner->InvalidateUpdate();
  }
  bubbleState = BUBBLE_SHOW;
  bubble->Show();
  // Cleared only after the placement and the variant have used it, so it does not leak into the
  // next opening.
  bubble->addToOffset = {0, 0};
}

void TutorialCharacter::HideDialog() {
  if (disposed || !bubble) return;
  bubbleState = BUBBLE_HIDE;
  // Without this, the completion of the Hide animation started below would reopen the bubble.
  bubbleToShow = false;
  bubble->Hide(true);
}

void TutorialCharacter::Dispose() {
  if (disposed) return;
  disposed = true;
  // Ended first, so a delayed opening cannot run on a half-disposed character.
  life.End();
  if (auto* juggler = JugglerOrNull()) {
    if (holder1) juggler->RemoveTweens(holder1.get());
    if (holder2) juggler->RemoveTweens(holder2.get());
  }
  if (armature) armature->RemoveEventListenersOf(this);
  if (bubble) {
    // Must come before the bubble's Dispose, after which BubbleArmature returns null and the
    // listener capturing this could not be reached.
    if (auto* frame = bubble->BubbleArmature()) frame->RemoveEventListenersOf(this);
  }
  if (currentFace) armature::ArmatureRelease::Release(currentFace);
  if (previousFace) armature::ArmatureRelease::Release(previousFace);
  currentFace = previousFace = nullptr;
  if (bubble) bubble->Dispose();
  ArmatureBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
