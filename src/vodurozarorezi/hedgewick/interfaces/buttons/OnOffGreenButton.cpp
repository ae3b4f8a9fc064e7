// The toggle's states and its label.
#include "vodurozarorezi/hedgewick/interfaces/buttons/OnOffGreenButton.h"

#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

using platform::skeleton::Armature;

// Switches one armature between two backs and makes the label afresh each time. The base gets an
// empty label, so the title belongs to this class alone. The constructor ends with
// SetActive(false), which means a new button is off and already has its title.
std::shared_ptr<Armature> OnOffGreenButton::BuildIfMissing(const std::shared_ptr<Armature>& given) {
  if (given) return given;
  return BuiltArmature::Full(ARMATURE);
}

OnOffGreenButton::OnOffGreenButton(std::shared_ptr<Armature> buttonArmature, const std::string& buttonText)
    : ArmatureButton(BuildIfMissing(buttonArmature), "", "", {}, !buttonArmature),
      text(buttonText),
      built(!buttonArmature) {
  ArmatureBones::Show(*this->buttonArmature, "Text", false);
  SetActive(false);
}

OnOffGreenButton::~OnOffGreenButton() = default;

void OnOffGreenButton::SetActive(bool value) {
  // A switch after Dispose would make a new title that nothing releases, so it is ignored.
  if (IsDisposed() || !buttonArmature) return;
  active = value;
  // The old label has to go first, or both would lie over the same bone. This happens even when
  // the value is unchanged.
  if (title) title->Dispose();
  title = std::make_shared<utils::BoneTitle>(buttonArmature->GetBone("Text"), text,
                                             themes::HedgewickTheme::UiBlackCenterTextFormat, false, std::nullopt,
                                             nullptr, false);
  // Both backs are set on every call, so exactly one is meant to show: true shows "BackOn" and
  // hides "BackOff".
  ArmatureBones::Show(*buttonArmature, "BackOn", value);
  ArmatureBones::Show(*buttonArmature, "BackOff", !value);
  title->AddStroke(0.3, 1, 0xFFFFFF);
}

void OnOffGreenButton::Dispose() {
  if (IsDisposed()) return;
  ButtonTitles::Release(title);
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
