// A button that shows a price in diamonds (gold packs, the exchange of diamonds for coins).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class DiamondButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/DiamondButton";

  explicit DiamondButton(std::int32_t price);
  ~DiamondButton() override;

  const std::shared_ptr<utils::BoneTitle>& PriceTitle() const { return priceTitle; }

  void Dispose() override;

 private:
  std::shared_ptr<utils::BoneTitle> priceTitle;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
