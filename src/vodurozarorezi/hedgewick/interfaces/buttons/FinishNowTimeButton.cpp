// The finish-now button: label and diamond price.
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"

#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

using themes::HedgewickTheme;

// Builds a button with two titles that have different keepers: the base makes the label on the
// "Text" bone and holds it as buttonBoneTitle, while the price is made here and held in
// priceTitle. That is why Dispose drops only the price and leaves the label to the base.
FinishNowTimeButton::FinishNowTimeButton(const std::string& buttonText, std::int32_t price)
    : ArmatureButton(BuiltArmature::Full(ARMATURE), buttonText, "Text", HedgewickTheme::GreenButtonMainText) {
  // The label comes from the base and may be null, so it is tested; the price below was just made
  // and cannot be.
  if (buttonBoneTitle) buttonBoneTitle->AddFakeShadow(1.5, -1.5, 0, 1);
  priceTitle = ButtonTitles::Price(*buttonArmature, price, HedgewickTheme::GreenButtonPriceText);
  priceTitle->AddFakeShadow(1.5, -1.5, 0, 0.8);
}

FinishNowTimeButton::~FinishNowTimeButton() = default;

void FinishNowTimeButton::Dispose() {
  if (IsDisposed()) return;
  ButtonTitles::Release(priceTitle);
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
