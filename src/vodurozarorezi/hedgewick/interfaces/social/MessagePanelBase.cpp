/*
 * Builds the common body of the inbox message panels from one armature: two text fields and two
 * buttons placed on named bones, inside a frame sized from the artwork. A subclass fills the texts
 * with SetTexts after this constructor has run and overrides the two tap methods, which the button
 * listeners call. Close marks the message read before the frame closes, while Dispose only takes
 * down the listeners, texts and armature.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/MessagePanelBase.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

using themes::HedgewickTheme;

MessagePanelBase::MessagePanelBase(std::shared_ptr<userprofile::InboxMessage> shown, const std::string& pageName)
    : InfoPanel(pageName), message(std::move(shown)) {
  SetColorTable(HedgewickTheme::InfoPanel_Red);
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  content = factory ? factory->BuildLightArmature(ARMATURE) : nullptr;
  // Without the armature the texts and buttons stay null, which SetTexts and Dispose allow for.
  if (!content) return;
  content->UpdatePose();
  if (auto bone = content->GetBone("Message"))
    messageText = std::make_unique<utils::BoneTitle>(bone, "", HedgewickTheme::UiBlackCenterTextFormat);
  if (auto bone = content->GetBone("MessageFrom")) {
    fromText = std::make_unique<utils::BoneTitle>(bone, "", HedgewickTheme::UiWhiteCenterTextFormat);
    fromText->AddFakeShadow(2, 2, 0x3A2A1A);
  }
  acceptButton = Button("AcceptButton", "MessagePanelBase.Reply.Accept", true);
  cancelButton = Button("CancelButton", "MessagePanelBase.Reply.Cancel", false);
  auto back = content->GetBone("Back");
  // The Back bone serves as a measure: its box sets the panel's size, and the bone is hidden once
  // the content is placed. Without it the bounds of the whole display are used.
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : content->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  if (back) buttons::ArmatureBones::Show(*content, "Back", false);
  if (content->GetAnimation().GetAnimationData(ARRIVE_ANIMATION)) {
    content->GetAnimation().GotoAndPlay(ARRIVE_ANIMATION);
    armature::AnimationClock::Current().Add(content);
  }
}

MessagePanelBase::~MessagePanelBase() = default;

// Returns null when the bone or the button art is missing, so a panel may lack either button. The
// listener picks the virtual method at tap time, so the subclass's override runs although the
// button is made in the base constructor.
std::shared_ptr<buttons::GreenButton> MessagePanelBase::Button(const std::string& boneName, const std::string& key,
                                                               bool accept) {
  auto bone = content->GetBone(boneName);
  if (!bone) return nullptr;
  std::shared_ptr<buttons::GreenButton> button;
  try {
    button = std::make_shared<buttons::GreenButton>(components::WidgetText::Get(key));
  } catch (const std::invalid_argument&) {
    platform::core::Trace("social: the message panel has no button art");
    return nullptr;
  }
  buttons::ArmatureBones::PlaceCentered(button, *bone, true);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this, accept](platform::core::Event&) {
        if (IsDisposed()) return;
        // The tap may close the panel and drop its last outside owner; this reference keeps the
        // object alive until the handler returns.
        auto keep = shared_from_this();
        if (accept) {
          AcceptButtonTapped();
        } else {
          CancelButtonTapped();
        }
      },
      0, this);
  return button;
}

void MessagePanelBase::SetTexts(const std::string& from, const std::string& text) {
  if (fromText) fromText->UpdateText(from);
  if (messageText) messageText->UpdateText(text);
}

void MessagePanelBase::Close() {
  if (IsDisposed()) return;
  if (message) MessagesManager::MarkMessageAsRead(message);
  InfoPanel::Close();
}

void MessagePanelBase::Dispose() {
  if (IsDisposed()) return;
  // The listeners hold a bare pointer to this panel, so they are removed before the buttons are
  // let go.
  for (auto* button : {&acceptButton, &cancelButton}) {
    if (*button) {
      (*button)->RemoveEventListenersOf(this);
      (*button)->Dispose();
    }
    button->reset();
  }
  if (messageText) messageText->Dispose();
  if (fromText) fromText->Dispose();
  messageText.reset();
  fromText.reset();
  // The constructor may have given the armature to the clock, so it is taken off there before it
  // is released.
  if (content) armature::AnimationClock::Current().Remove(content.get());
  armature::ArmatureRelease::Release(content);
  InfoPanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
