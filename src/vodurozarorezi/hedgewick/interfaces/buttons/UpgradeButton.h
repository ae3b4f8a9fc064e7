// A label and a price (hero, trap and skin upgrades, deals, skins bought with coins). Disabled,
// it shows the red back and the disabled price colour but still sends taps: its owner decides
// what a tap does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class UpgradeButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/UpgradeButton";

  UpgradeButton(const std::string& buttonText, std::int32_t price, bool disabled = false);
  ~UpgradeButton() override;

  const std::shared_ptr<utils::BoneTitle>& LabelTitle() const { return buttonBoneTitle; }
  const std::shared_ptr<utils::BoneTitle>& PriceTitle() const { return priceTitle; }
  const std::shared_ptr<platform::skeleton::Armature>& ButtonArmature() const { return buttonArmature; }

  void Dispose() override;

 private:
  std::shared_ptr<utils::BoneTitle> priceTitle;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
