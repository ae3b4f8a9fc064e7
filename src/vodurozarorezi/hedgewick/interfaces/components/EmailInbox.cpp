// The mail widget: its armatures, count, mask, sound and taps.
#include "vodurozarorezi/hedgewick/interfaces/components/EmailInbox.h"

#include "platform/core/Dispose.h"
#include "platform/skeleton/Slot.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

namespace {
// Drives a mail icon made of nested armatures: the inbox holds the indicator and the mail, and the
// mail holds the letter. The constructor walks down that chain with ChildOf, where a missing link
// gives null and the parts below it are skipped. It then applies the first count and masks the
// letter. Later counts come through UpdateMessageCount, which switches the title, indicator and
// animations together. Taps on the bone's display are sent on as the widget's own event.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const platform::skeleton::Armature* armature,
                                                      const std::string& boneName) {
  auto bone = armature ? armature->GetBone(boneName) : nullptr;
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}
}  // namespace

EmailInbox::EmailInbox(std::shared_ptr<platform::skeleton::Bone> bone, std::int32_t messageCount) {
  // Without a usable bone the members stay null, and UpdateMessageCount then returns before it
  // even stores a count.
  if (!bone || !bone->GetSlot() || !bone->Display()) return;
  inbox = bone->GetSlot()->ChildArmature();
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) {
    events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
    DispatchEvent(tapped);
  });
  indicator = ChildOf(inbox.get(), "Indicator");
  mail = ChildOf(inbox.get(), "Mail");
  letter = ChildOf(mail.get(), "Letter");
  auto& textLayer = ComponentServices::Current().TextLayer;
  countTitle = std::make_shared<utils::BoneTitle>(indicator ? indicator->GetBone("Text") : nullptr, "",
                                                  themes::HedgewickTheme::HudCenterTextFormat, false, std::nullopt,
                                                  textLayer ? textLayer() : nullptr);
  // A positive first count already presents the messages and plays the sound here, during
  // construction.
  UpdateMessageCount(messageCount);
  MakeMask();
}

EmailInbox::~EmailInbox() { Dispose(); }

void EmailInbox::MakeMask() {
  auto letterBone = mail ? mail->GetBone("Letter") : nullptr;
  auto maskBone = mail ? mail->GetBone("LetterMask") : nullptr;
  auto source = maskBone ? std::dynamic_pointer_cast<platform::display::Image>(maskBone->Display()) : nullptr;
  // The scale is inverted below, so a letter scaled to zero gets no mask.
  if (!letterBone || !source || !letterBone->Display() || letterBone->global.scaleX == 0) return;
  // The mask is placed in the letter's own space, so offsets between the two bones are divided by
  // the letter's scale. With the letter at x 100 and scale 0.5 and the mask bone at x 120, scale
  // is 2 and mask x is 40, which the letter's scale brings back to 20. The x scale serves both
  // axes, so the letter is taken to be scaled evenly.
  const double scale = 1 / letterBone->global.scaleX;
  mask = std::make_shared<platform::display::Image>(source->GetTexture());
  mask->pivotX = source->pivotX;
  mask->pivotY = source->pivotY;
  mask->scaleX = mask->scaleY = scale;
  mask->x = (maskBone->global.x - letterBone->global.x) * scale;
  mask->y = (maskBone->global.y - letterBone->global.y) * scale;
  letterBone->Display()->SetMask(mask);
  // Comes last, since the texture, pivot and position above are read from this bone.
  buttons::ArmatureBones::Remove(*mail, "LetterMask");
}

void EmailInbox::UpdateMessageCount(std::int32_t messageCount) {
  if (!inbox) return;
  MessageCount = messageCount;
  // Zero and negative counts both mean no mail, though MessageCount keeps the value as given. A
  // positive count replays the animations and the sound on each call, even when the number has not
  // changed.
  if (MessageCount > 0) {
    if (countTitle) countTitle->UpdateText(std::to_string(MessageCount));
    buttons::ArmatureBones::Show(*inbox, "Indicator", true);
    if (auto& present = ComponentServices::Current().AutoReadImportantMessage) present();
    if (mail) mail->GetAnimation().GotoAndPlay("Mail");
    if (letter) letter->GetAnimation().GotoAndPlay("start");
    sounds::SoundManager::getInstance()->playSound(assets::GlobalAsset::MAIL_NOTIFICATION);
    return;
  }
  if (countTitle) countTitle->UpdateText("");
  buttons::ArmatureBones::Show(*inbox, "Indicator", false);
  if (mail) mail->GetAnimation().GotoAndPlay("NoMail");
  if (letter) letter->GetAnimation().GotoAndStop("start", 0);
}

bool EmailInbox::IndicatorShown() const { return inbox && buttons::ArmatureBones::IsShown(*inbox, "Indicator"); }

void EmailInbox::Place() {
  if (countTitle) countTitle->Place();
}

void EmailInbox::Dispose() {
  if (mask) {
    // The letter's display can outlive the widget, so it must let go of the mask before the mask
    // is disposed. This needs mail, which is why the armature pointers are reset at the end.
    if (auto letterBone = mail ? mail->GetBone("Letter") : nullptr; letterBone && letterBone->Display())
      letterBone->Display()->SetMask(nullptr);
    mask->Dispose();
    mask.reset();
  }
  if (button) {
    button->RemoveAllEventListeners();
    button->Dispose();
    button.reset();
  }
  platform::core::DisposeAndReset(countTitle);
  // The armatures were reached through the bone's slot, so the widget drops its references without
  // disposing them. A second Dispose finds the members null and does nothing.
  letter.reset();
  mail.reset();
  indicator.reset();
  inbox.reset();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
