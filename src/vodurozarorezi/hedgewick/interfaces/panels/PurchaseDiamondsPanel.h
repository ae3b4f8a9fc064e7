// The resources shop: the gold packs of the game tables as tiles in a horizontal strip, each
// bought with diamonds at once. Offline a tap shows the internet message and buys nothing; with
// too few diamonds it shows the missing-gems message in display mode 0 and does nothing in mode 2
// (opened from the coins counter). Made only by the navigator (std::make_shared).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/BuyResourceItem.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class PurchaseDiamondsPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "MainShop/PurchaseDiamondsPanel";
  static constexpr std::int32_t DISPLAY_FROM_SHOP = 0;
  static constexpr std::int32_t DISPLAY_FROM_COINS = 2;

  explicit PurchaseDiamondsPanel(std::int32_t displayMode = DISPLAY_FROM_SHOP);
  ~PurchaseDiamondsPanel() override;

  // The buy of the tapped tile's pack (params: its record).
  void OnItemTapped(const platform::core::Event& e);

  std::int32_t DisplayMode() const { return displayMode; }
  const std::vector<std::shared_ptr<BuyResourceItem>>& Items() const { return items; }
  const std::shared_ptr<platform::controls::ScrollContainer>& Pane() const { return pane; }
  bool TakesTaps() const { return takesTaps; }
  void Dispose() override;

 private:
  void Buy(const info::GoldExchangePackageInfo& pack);

  std::int32_t displayMode;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<platform::controls::ScrollContainer> pane;
  std::vector<std::shared_ptr<BuyResourceItem>> items;
  std::shared_ptr<const info::GoldExchangePackageInfo> buying;
  bool takesTaps = true;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
