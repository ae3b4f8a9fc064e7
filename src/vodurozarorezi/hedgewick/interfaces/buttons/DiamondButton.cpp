// The diamond price button.
#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"

#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

DiamondButton::DiamondButton(std::int32_t price) : ArmatureButton(BuiltArmature::Full(ARMATURE)) {
  priceTitle = std::make_shared<utils::BoneTitle>(buttonArmature->GetBone("Price"), std::to_string(price),
                                                  themes::HedgewickTheme::DiamondButtonMainText);
  priceTitle->AddFakeShadow(2, 2, 0, 1);
}

DiamondButton::~DiamondButton() = default;

void DiamondButton::Dispose() {
  if (IsDisposed()) return;
  if (priceTitle) {
    priceTitle->Dispose();
    priceTitle.reset();
  }
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
