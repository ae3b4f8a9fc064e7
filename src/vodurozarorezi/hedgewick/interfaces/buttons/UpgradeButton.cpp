// The upgrade button: the back of its state, the label and the price.
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"

#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

using themes::HedgewickTheme;

// Builds a label and a price whose look is settled once by disabled, which picks both the back
// that stays and the price's format. There is no later switch, so a change of state needs a new
// button. The label is the base's to release, the price this class's.
UpgradeButton::UpgradeButton(const std::string& buttonText, std::int32_t price, bool disabled)
    : ArmatureButton(BuiltArmature::Full(ARMATURE), buttonText, "Text", HedgewickTheme::GreenButtonMainText) {
  // The back that does not apply is taken out rather than hidden: with disabled true "Back" goes
  // and "BackRed" stays.
  ArmatureBones::Remove(*buttonArmature, disabled ? "Back" : "BackRed");
  priceTitle = ButtonTitles::Price(
      *buttonArmature, price,
      disabled ? HedgewickTheme::GreenButtonDisabledPriceText : HedgewickTheme::GreenButtonPriceText);
  if (buttonBoneTitle) buttonBoneTitle->AddFakeShadow(1.5, -1.5, 0, 0.8);
  priceTitle->AddFakeShadow(1.5, -1.5, 0, 0.8);
}

UpgradeButton::~UpgradeButton() = default;

void UpgradeButton::Dispose() {
  if (IsDisposed()) return;
  ButtonTitles::Release(priceTitle);
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
