// The diamond price button.
#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"

#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

// Shows a diamond price on an armature built for this button. The base constructor must receive
// the armature first, because the body looks up the price's bone on buttonArmature. Dispose drops
// the title before it hands over to the base.
DiamondButton::DiamondButton(std::int32_t price) : ArmatureButton(BuiltArmature::Full(ARMATURE)) {
  priceTitle = ButtonTitles::Price(*buttonArmature, price, themes::HedgewickTheme::DiamondButtonMainText);
  priceTitle->AddFakeShadow(2, 2, 0, 1);
}

DiamondButton::~DiamondButton() = default;

void DiamondButton::Dispose() {
  if (IsDisposed()) return;
  ButtonTitles::Release(priceTitle);
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
