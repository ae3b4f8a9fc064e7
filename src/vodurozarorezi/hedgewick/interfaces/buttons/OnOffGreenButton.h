// A tab-like toggle: "BackOn" or "BackOff" shows the state, and its label (white-stroked) is made
// again at every switch. Callers give their own armature (a panel's child armature); without one
// it builds the green button's full armature.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class OnOffGreenButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/GreenButton";

  OnOffGreenButton(std::shared_ptr<platform::skeleton::Armature> buttonArmature, const std::string& text);
  ~OnOffGreenButton() override;

  bool Active() const { return active; }
  void SetActive(bool value);

  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::string& Text() const { return text; }

  void Dispose() override;

 protected:
  // A given armature is its owner's to release.
  bool OwnsDisplay() const override { return built && ArmatureButton::OwnsDisplay(); }

 private:
  static std::shared_ptr<platform::skeleton::Armature> BuildIfMissing(
      const std::shared_ptr<platform::skeleton::Armature>& given);

  std::shared_ptr<utils::BoneTitle> title;
  std::string text;
  bool active = false;
  bool built;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
