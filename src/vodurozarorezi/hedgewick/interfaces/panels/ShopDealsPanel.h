// The deals panel: the session deals, five drawn in random order at its first opening in a run
// and kept for the run, less those bought or no longer offered (no deal of the current
// recommendation names the same item at the same level). Made only by the navigator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItemsList.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class ShopDealsPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "MainShop/ShopDealsPanel";
  static constexpr std::size_t SESSION_DEALS = 5;

  ShopDealsPanel();
  ~ShopDealsPanel() override;

  // Whether a deal of allDeals names the same item at the same level as searchDeal.
  static bool GetIfDealIsAvailable(const InstantBuyItemsList::Deals& allDeals, const shop::ShopItemInfo& searchDeal);

  InstantBuyItemsList* List() const { return list.get(); }
  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<InstantBuyItemsList> list;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
