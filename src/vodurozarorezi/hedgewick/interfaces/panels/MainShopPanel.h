// The shop hub: five tiles that lead to the trap list, the hero upgrade, the skins, the deals and
// the resources shop, each through the shop-panel navigator with the hub as referer (the hub
// closes, the target opens 0.5 s later, and closing the target brings the hub back). Made only
// by the navigator (std::make_shared).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class MainShopPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "MainShop/MainShopPanel";
  // The tiles in the order of their icon bones.
  enum Tile { TRAPS, PLAYER, SKINS, DEALS, RESOURCES, TILES };
  static const std::array<std::string, TILES> ICON_BONES;

  MainShopPanel();
  ~MainShopPanel() override;

  // A tile's tap button (its icon's display), null without the art.
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& TileButton(Tile tile) const { return tiles[tile]; }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }
  void Dispose() override;

 private:
  void Open(Tile tile);

  std::shared_ptr<platform::skeleton::Armature> content;
  std::array<std::shared_ptr<::vodurozarorezi::buttons::BaseButton>, TILES> tiles;
  std::array<std::unique_ptr<utils::BoneTitle>, TILES + 1> captions;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
