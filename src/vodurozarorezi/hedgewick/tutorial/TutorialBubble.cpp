// The speech bubble: two bone-fitted texts and a decorative button on the inner armature.
#include "vodurozarorezi/hedgewick/tutorial/TutorialBubble.h"

#include "platform/skeleton/AnimationEvent.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::skeleton::AnimationEvent;

// Finds the bubble armature in the bone's slot and fits two texts and a button into its inner
// armature. SetText and SetTextWithButton switch between the plain layout and the one with a
// button, and Show and Hide play the animations. Visibility is carried by the alpha of the bone's
// display: Show sets it to 1, and BubbleVisible, reached from frame events or an immediate Hide,
// sets it to 0. A missing bone only leaves its part out, so each use checks for null.
TutorialBubble::TutorialBubble(std::shared_ptr<platform::skeleton::Bone> bone) : bubbleBone(std::move(bone)) {
  auto* frame = bubbleBone ? bubbleBone->GetArmature() : nullptr;
  if (frame) {
    if (auto* slot = bubbleBone->GetSlot()) bubble = slot->ChildArmature();
  }
  auto* inner = InnerArmature();
  if (!inner) return;
  const auto& format = themes::HedgewickTheme::TutorialBubbleTextFormat;
  if (auto bone = inner->GetBone("Text")) {
    text = std::make_shared<utils::BoneTitle>(bone, PLACEHOLDER, format, false, std::nullopt, nullptr, true, true);
  }
  if (auto bone = inner->GetBone("ButtonText")) {
    buttonText =
        std::make_shared<utils::BoneTitle>(bone, PLACEHOLDER, format, false, std::nullopt, nullptr, true, true);
    buttonText->SetVisible(false);
  }
  if (auto bone = inner->GetBone("Button")) {
    try {
      button = std::make_shared<interfaces::buttons::GreenButton>("Template", nullptr, false, false, true, true);
      armature::ArmatureUtils::AddObjectAtPlaceHolder(button, *bone, armature::ArmatureUtils::FIT_CENTER, true);
      button->visible = false;
      button->touchable = false;
    } catch (const std::exception&) {
      // No global button art: the bubble shows its texts without a button.
      button = nullptr;
    }
  }
  if (bubble) {
    // Reacts to every frame event of the bubble armature without looking at its name, so adding
    // one to another animation would also blank the bubble there.
    bubble->AddEventListener(
        AnimationEvent::ANIMATION_FRAME_EVENT, [this](platform::core::Event&) { BubbleVisible(); }, 0, this);
  }
}

TutorialBubble::~TutorialBubble() { Dispose(); }

platform::skeleton::Armature* TutorialBubble::BubbleArmature() const { return bubble.get(); }

platform::skeleton::Armature* TutorialBubble::InnerArmature() const {
  if (!bubble) return nullptr;
  auto bone = bubble->GetBone("Bubble");
  return bone ? bone->ChildArmature() : nullptr;
}

void TutorialBubble::BubbleVisible() {
  if (disposed || !bubbleBone) return;
  if (auto display = bubbleBone->Display()) display->alpha = 0;
}

void TutorialBubble::SetText(const std::string& value) {
  if (disposed) return;
  if (text) {
    text->SetVisible(true);
    text->UpdateText(value);
  }
  if (buttonText) buttonText->SetVisible(false);
  if (button) button->visible = false;
}

// The message goes into the box named buttonText, which shares the layout with the button; the
// caption goes onto the button itself. If the button could not be built, the message still shows.
void TutorialBubble::SetTextWithButton(const std::string& value, const std::string& caption) {
  if (disposed) return;
  if (text) text->SetVisible(false);
  if (buttonText) {
    buttonText->SetVisible(true);
    buttonText->UpdateText(value);
  }
  if (button) {
    button->visible = true;
    button->UpdateText(caption);
  }
}

bool TutorialBubble::ButtonShown() const { return button && button->visible; }

void TutorialBubble::Show() {
  if (disposed || !bubble) return;
  // Needed because the last closing left the alpha at 0; the animation would otherwise play
  // unseen.
  if (auto display = bubbleBone->Display()) display->alpha = 1;
  bubble->GetAnimation().GotoAndPlay("Show", -1, -1, 1);
}

// An animated closing leaves the blanking to the animation's frame event, so the bubble stays
// visible while it closes.
void TutorialBubble::Hide(bool anim) {
  if (disposed || !bubble) return;
  if (anim) {
    bubble->GetAnimation().GotoAndPlay("Hide", -1, -1, 1);
  } else {
    bubble->GetAnimation().GotoAndStop("Hidden", 0);
    // Called directly, so the immediate closing does not depend on a frame event.
    BubbleVisible();
  }
}

void TutorialBubble::PlayBubbleSound() {
  if (disposed) return;
  sounds::SoundManager::getInstance()->playSound(WOOSH_SOUND);
}

void TutorialBubble::Dispose() {
  if (disposed) return;
  disposed = true;
  // The listener captures this, and the armature is shared and may outlive the bubble, so it goes
  // while the pointer is still held.
  if (bubble) bubble->RemoveEventListenersOf(this);
  bubbleBone = nullptr;
  bubble = nullptr;
  if (text) text->Dispose();
  if (buttonText) buttonText->Dispose();
  if (button) button->Dispose();
  text = nullptr;
  buttonText = nullptr;
  button = nullptr;
}

}  // namespace vodurozarorezi::hedgewick::tutorial
