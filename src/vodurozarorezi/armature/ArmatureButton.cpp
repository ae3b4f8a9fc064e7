// The armature button: its display, its title and its disposal.
#include "vodurozarorezi/armature/ArmatureButton.h"

#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::armature {

namespace {
// Checked here because the base class is built before the constructor's body runs: a null armature
// throws before anything reads its display.
std::shared_ptr<platform::display::DisplayObject> DisplayOf(const std::shared_ptr<platform::skeleton::Armature>& a) {
  if (!a) throw std::invalid_argument("armature: a button needs an armature");
  return a->Display();
}
}  // namespace

// The base is initialised before the members, so DisplayOf still sees the armature that
// buttonArmature then takes over by move.
ArmatureButton::ArmatureButton(std::shared_ptr<platform::skeleton::Armature> armature, const std::string& text,
                               const std::string& textBone, const utils::TextFormat& textFormat, bool addAsChild)
    : BaseButton(DisplayOf(armature), addAsChild), buttonArmature(std::move(armature)) {
  if (!buttonArmature->IsLight())
    platform::core::Trace("armature: button over the full armature " + buttonArmature->Name());
  // Without a text bone no title exists, and UpdateText then does nothing.
  if (textBone.empty()) return;
  auto bone = buttonArmature->GetBone(textBone);
  if (!bone) {
    platform::core::Trace("armature: button " + buttonArmature->Name() + " has no text bone " + textBone);
  } else {
    buttonBoneTitle = std::make_shared<utils::BoneTitle>(bone, text, textFormat);
  }
}

ArmatureButton::~ArmatureButton() = default;

void ArmatureButton::UpdateText(const std::string& text, bool updateShadowDistance) {
  if (buttonBoneTitle) buttonBoneTitle->UpdateText(text, updateShadowDistance);
}

void ArmatureButton::Dispose() {
  if (IsDisposed()) return;
  // Ownership is settled first, since the check needs buttonArmature, which the next line empties,
  // and the base's Dispose has to find ownsDisplay already false for a pooled armature.
  if (buttonArmature && ArmaturePooler::getInstance()->Holds(buttonArmature.get())) ownsDisplay = false;
  buttonArmature.reset();
  platform::core::DisposeAndReset(buttonBoneTitle);
  BaseButton::Dispose();
}

}  // namespace vodurozarorezi::armature
