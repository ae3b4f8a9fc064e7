// A tap button drawn by an armature (game buttons use light ones), with an optional bone-fitted
// text on one of its bones. Its display is released on Dispose only when the button owns it: an
// armature of the armature pool stays usable for the pool's next user.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::armature {

class ArmatureButton : public buttons::BaseButton {
 public:
  // addAsChild true: the armature's display becomes the button's child; false: it stays where
  // it is and hears the taps itself. With a textBone, a title with text and textFormat is made
  // on that bone. A null armature throws std::invalid_argument.
  ArmatureButton(std::shared_ptr<platform::skeleton::Armature> buttonArmature, const std::string& text = "",
                 const std::string& textBone = "", const utils::TextFormat& textFormat = {}, bool addAsChild = true);
  ~ArmatureButton() override;

  // Passes both to the title; only for buttons made with a text bone.
  virtual void UpdateText(const std::string& text, bool updateShadowDistance = false);
  // Drops the armature, disposes the title, then the button (taps stop, display taken out).
  void Dispose() override;

 protected:
  bool OwnsDisplay() const override { return ownsDisplay; }

  std::shared_ptr<platform::skeleton::Armature> buttonArmature;
  std::shared_ptr<utils::BoneTitle> buttonBoneTitle;

 private:
  bool ownsDisplay = true;
};

}  // namespace vodurozarorezi::armature
