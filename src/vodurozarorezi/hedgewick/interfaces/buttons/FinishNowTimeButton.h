// A label and a price in diamonds for finishing a running upgrade at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class FinishNowTimeButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/FinishNowTimeButton";

  FinishNowTimeButton(const std::string& buttonText, std::int32_t price);
  ~FinishNowTimeButton() override;

  const std::shared_ptr<utils::BoneTitle>& LabelTitle() const { return buttonBoneTitle; }
  const std::shared_ptr<utils::BoneTitle>& PriceTitle() const { return priceTitle; }

  void Dispose() override;

 private:
  std::shared_ptr<utils::BoneTitle> priceTitle;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
