// One of the three big buttons of the home screen (single player, multiplayer, play with friends):
// a tap target on its bone's display, its main text and an optional under-text drawn inside the
// scene with the home screen's orange gradient, stroke and soft shadow.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class MainButton : public vodurozarorezi::buttons::BaseButton {
 public:
  static constexpr std::uint32_t GRADIENT_TOP = 0xFB5009;
  static constexpr std::uint32_t GRADIENT_BOTTOM = 0xFDB72C;

  // scene: the display the texts' effects are scaled against (the home screen's armature's).
  MainButton(const std::shared_ptr<platform::skeleton::Bone>& buttonBone, const std::string& mainText,
             const std::string& underText = "", const platform::display::DisplayObject* scene = nullptr);
  ~MainButton() override;

  std::unique_ptr<utils::BoneTitle> Text;
  std::unique_ptr<utils::BoneTitle> UnderText;

  void Dispose() override;

 protected:
  bool OwnsDisplay() const override { return false; }
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
