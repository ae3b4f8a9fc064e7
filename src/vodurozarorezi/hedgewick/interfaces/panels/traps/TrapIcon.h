// One tile of the trap list: the trap's picture, name and level, and one action button (unlock
// with its coin price, upgrade with the next level's price, or select at the last level); a
// running timed upgrade shows as a countdown in the button's place until it ends, then the button
// takes its place. When the player's experience level is below the level the action requires, a
// note says so; the tile still opens the trap panel, which refuses the purchase. The whole tile,
// its button and its countdown send "item_tapped" with the tile. Make it with std::make_shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/LevelDisplayWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::traps {

class TrapIcon : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "TrapIcon";

  TrapIcon(std::int32_t trapId, std::shared_ptr<platform::display::Image> picture, const std::string& nameText,
           std::int32_t price, std::int32_t actionType, std::int32_t level, std::shared_ptr<shop::ShopItemInfo> upgrade,
           bool disabled = false, std::int32_t requiredXpLevel = 0);
  ~TrapIcon() override;

  std::int32_t trapId;
  std::int32_t level;
  std::int32_t actionType;

  std::int32_t Price() const { return price; }
  const std::shared_ptr<armature::ArmatureButton>& Button() const { return button; }
  const std::shared_ptr<components::UpgradingWidget>& Countdown() const { return countdown; }
  components::LevelDisplayWidget* LevelLine() const { return levelLine.get(); }
  utils::BoneTitle* NameText() const { return name.get(); }
  // The requirement note, or null when the player's level is enough.
  utils::BoneTitle* Note() const { return note.get(); }
  const std::shared_ptr<platform::skeleton::Armature>& TileArmature() const { return tileArmature; }
  void Dispose() override;

 private:
  void Tapped();
  void CountdownComplete();
  void PlaceButton();

  std::int32_t price;
  std::shared_ptr<platform::skeleton::Armature> tileArmature;
  std::shared_ptr<platform::display::Image> picture;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> tileArea;
  std::shared_ptr<armature::ArmatureButton> button;
  std::shared_ptr<components::UpgradingWidget> countdown;
  std::shared_ptr<components::LevelDisplayWidget> levelLine;
  std::unique_ptr<utils::BoneTitle> name;
  std::unique_ptr<utils::BoneTitle> note;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::traps
