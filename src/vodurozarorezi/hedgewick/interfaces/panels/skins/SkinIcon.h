// One tile of the skin list: the skin's picture and name, a buy button with its coin price or,
// for an owned skin, a wear button, and a marker on the skin worn. The tile and its button send
// "item_tapped" with the tile. Make it with std::make_shared.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::skins {

class SkinIcon : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "Skins/SkinIcon";

  explicit SkinIcon(std::shared_ptr<const info::SkinInfo> skinInfo);
  ~SkinIcon() override;

  std::shared_ptr<const info::SkinInfo> skinInfo;

  bool Owned() const { return owned; }
  bool EquippedShown() const;
  const std::shared_ptr<armature::ArmatureButton>& Button() const { return button; }
  utils::BoneTitle* NameText() const { return name.get(); }
  const std::shared_ptr<platform::skeleton::Armature>& TileArmature() const { return tileArmature; }
  void Dispose() override;

 private:
  void Tapped();

  std::shared_ptr<platform::skeleton::Armature> tileArmature;
  std::shared_ptr<platform::display::Image> picture;
  std::shared_ptr<armature::ArmatureButton> button;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> tileArea;
  std::unique_ptr<utils::BoneTitle> name;
  bool owned = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::skins
