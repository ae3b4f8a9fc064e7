/*
 * Shows one phrase beside a send button and turns a tap on that button into an event of the row
 * that carries the phrase. Parts of the art may be missing: the row then shows what it can, so
 * later code must expect null members. Release does the clean-up for both Dispose and the
 * destructor.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsListRow.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

ChatOptionsListRow::ChatOptionsListRow(ChatOption chatOption)
    : option(std::move(chatOption)), armature(buttons::BuiltArmature::Full(ARMATURE)) {
  if (!armature) return;
  AddChild(armature->Display());
  // The text comes from option, as chatOption has been moved from.
  text = std::make_unique<utils::BoneTitle>(armature->GetBone("Text"), option.Text,
                                            themes::HedgewickTheme::UserListRowTextFormat);
  auto slot = armature->GetBone("SendBtn");
  // Without a place for the button the row still shows its text, but cannot be sent.
  if (!slot) return;
  // An invalid_argument from the button is taken as missing art and costs the row just its button;
  // other exceptions pass through.
  try {
    sendButton = std::make_shared<buttons::GreenButton>(SEND);
  } catch (const std::invalid_argument&) {
    platform::core::Trace("social: the chat row has no button art");
    return;
  }
  buttons::ArmatureBones::PlaceCentered(sendButton, *slot, true);
  sendButton->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        if (IsDisposed()) return;
        // The params hold a ChatOption by value, so a listener must cast to exactly that type.
        events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, option);
        DispatchEvent(tapped);
      },
      0, this);
}

ChatOptionsListRow::~ChatOptionsListRow() { Release(); }

// Can run twice, from Dispose and then from the destructor: the button and the text are reset once
// disposed, so the second run skips them. The button's listener goes first, because it captures
// this.
void ChatOptionsListRow::Release() {
  if (sendButton) {
    sendButton->RemoveEventListenersOf(this);
    sendButton->Dispose();
    sendButton.reset();
  }
  if (text) text->Dispose();
  text.reset();
  armature::ArmatureRelease::Release(armature);
}

void ChatOptionsListRow::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
