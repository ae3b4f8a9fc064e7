// The trap list: every trap kind of the game in one strip of tiles; a tap opens that trap's
// panel with the tile's action, the list as referer (the list closes, and a new one opens when
// the trap panel closes). Read-only: buying happens in the trap panel. Made only by the navigator.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapHonrizontalList.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradeTrapsPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradeTraps";

  UpgradeTrapsPanel();
  ~UpgradeTrapsPanel() override;

  void OnTrapIconTapped(const platform::core::Event& e);
  traps::TrapHonrizontalList* List() const { return list.get(); }
  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<traps::TrapHonrizontalList> list;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
