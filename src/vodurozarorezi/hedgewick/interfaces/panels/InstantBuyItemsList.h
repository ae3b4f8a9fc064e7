// A horizontal strip of deal tiles that carries out the buys: the purchase pattern with the
// deal's discounted coins and its finish-now diamonds, then the deal applied to the save (the
// hero or the trap raised one level at once, the skin owned and worn) and the strip built again
// with one tile fewer allowed. Given a vector of deals the list works on it (a bought deal leaves
// the owner's vector too); without one it takes a fresh recommendation. After a completed coin
// exchange it buys again the deal last tapped in it, if any.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItem.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class InstantBuyItemsList : public platform::core::EventDispatcher {
 public:
  using Deals = std::vector<std::shared_ptr<shop::ShopItemInfo>>;
  static constexpr double PADDING = 10;
  static constexpr double PADDING_LEFT = 25;
  static constexpr double NO_DEALS_WIDTH = 500;
  static constexpr double NO_DEALS_HEIGHT = 150;

  InstantBuyItemsList(std::int32_t maxCount = 0, double width = 250, double height = 250, std::int32_t sortType = 0,
                      std::shared_ptr<Deals> items = nullptr);
  ~InstantBuyItemsList() override;

  const std::shared_ptr<platform::controls::ScrollContainer>& GetScrollContainer() const { return pane; }
  // Remembers the event's deal (when given) as the last tapped, then buys the last tapped.
  void OnItemTapped(const platform::core::Event* e);
  // The buy of one deal; false when nothing was bought (too few coins or diamonds, or a deal
  // the list no longer holds).
  bool PurchaseDeal(const std::shared_ptr<shop::ShopItemInfo>& item);
  // The deal of the list's vector that names the same item, or null.
  std::shared_ptr<shop::ShopItemInfo> GetShopItemById(const shop::ShopItemInfo& findItem) const;

  const std::vector<std::shared_ptr<InstantBuyItem>>& Tiles() const { return tiles; }
  const std::shared_ptr<Deals>& Items() const { return items; }
  std::int32_t MaxCount() const { return maxCount; }
  bool NoDealsShown() const { return noDeals != nullptr; }
  const std::shared_ptr<shop::ShopItemInfo>& LastTapped() const { return lastTapped; }
  void Dispose();

 private:
  void Fill();
  void ClearTiles();
  void Apply(const shop::ShopItemInfo& deal);

  std::shared_ptr<Deals> items;
  std::int32_t maxCount;
  double height;
  std::shared_ptr<platform::controls::ScrollContainer> pane;
  std::vector<std::shared_ptr<InstantBuyItem>> tiles;
  std::shared_ptr<shop::ShopItemInfo> lastTapped;
  std::unique_ptr<utils::BoneTitle> noDeals;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
