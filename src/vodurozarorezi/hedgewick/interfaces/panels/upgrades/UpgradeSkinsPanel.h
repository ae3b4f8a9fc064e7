// The skin list: every offered skin as a tile; a tap opens that skin's panel with the list as
// referer (the list closes, and a new one, showing the new state, opens when the skin panel
// closes). Made only by the navigator.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinHonrizontalList.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradeSkinsPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradeSkinsPanel";

  UpgradeSkinsPanel();
  ~UpgradeSkinsPanel() override;

  skins::SkinHonrizontalList* List() const { return list.get(); }
  void Dispose() override;

 private:
  void OnTileTapped(const platform::core::Event& e);

  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<skins::SkinHonrizontalList> list;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
