// The deals list and the buy of a deal.
#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItemsList.h"

#include <algorithm>

#include "platform/controls/HorizontalLayout.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using shop::ShopItemInfo;

// Turns a vector of deals into a row of tiles and carries a tap through payment, reward and
// rebuild. A tile's tap reaches OnItemTapped, which stores the deal in lastTapped and hands it to
// PurchaseDeal. That method makes its checks before paying, applies the deal, erases it from the
// shared vector and rebuilds the strip with ClearTiles and then Fill. A completed exchange
// re-enters OnItemTapped with no event, so a buy that could not be paid is tried again.
InstantBuyItemsList::InstantBuyItemsList(std::int32_t count, double /*width*/, double paneHeight, std::int32_t sortType,
                                         std::shared_ptr<Deals> given)
    : items(std::move(given)), maxCount(count), height(paneHeight) {
  if (!items) items = std::make_shared<Deals>(shop::ShopRecommendationManager::GetRecommendation(sortType));
  // A count of 0 means one tile per entry. It is turned into a real number here because each buy
  // later takes one off it.
  if (maxCount == 0) maxCount = static_cast<std::int32_t>(items->size());
  pane = std::make_shared<platform::controls::ScrollContainer>();
  auto layout = std::make_shared<platform::controls::HorizontalLayout>();
  layout->horizontalAlign = platform::controls::HorizontalAlign::Center;
  layout->verticalAlign = platform::controls::VerticalAlign::Middle;
  layout->gap = PADDING;
  layout->SetPadding(PADDING);
  layout->paddingLeft = PADDING_LEFT;
  pane->SetLayout(layout);
  pane->SetHeight(height);
  // lastTapped is cleared only once a payment succeeds, so a failed buy leaves it set for this
  // listener. The owner argument lets Dispose remove the callback, which captures this.
  shop::ShopManager::addEventListener(
      events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED,
      [this](platform::core::Event&) {
        if (lastTapped) OnItemTapped(nullptr);
      },
      0, this);
  Fill();
}

InstantBuyItemsList::~InstantBuyItemsList() { Dispose(); }

// A buy can run inside a tile's own tap event, so each tile goes to KeepUntilNextFrame before the
// list drops its reference.
void InstantBuyItemsList::ClearTiles() {
  for (auto& tile : tiles) {
    tile->RemoveEventListenersOf(this);
    ShopArt::KeepUntilNextFrame(tile);
    tile->Dispose();
  }
  tiles.clear();
}

// Adds to tiles without emptying it, so a rebuild must call ClearTiles first. Null deals are
// skipped and do not use up maxCount, because the limit is compared with the tiles made.
void InstantBuyItemsList::Fill() {
  if (noDeals) {
    noDeals->Dispose();
    noDeals.reset();
  }
  const double tileHeight = height - 4 * PADDING;
  for (const auto& deal : *items) {
    if (static_cast<std::int32_t>(tiles.size()) >= maxCount) break;
    if (!deal) continue;
    auto tile = std::make_shared<InstantBuyItem>(deal);
    const double own = tile->Height();
    // Scales evenly to the pane's height less four paddings: a pane of 250 leaves 210, so a tile
    // 420 high gets 0.5. The tests avoid a division by zero and a zero or negative scale.
    if (own > 0 && tileHeight > 0) tile->scaleX = tile->scaleY = tileHeight / own;
    tile->AddEventListener(
        vodurozarorezi::events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) { OnItemTapped(&e); }, 0,
        this);
    pane->AddItem(tile);
    tiles.push_back(tile);
  }
  if (tiles.empty()) {
    noDeals = std::make_unique<utils::BoneTitle>(nullptr, ShopArt::Text("InstantBuyItemsList.NoDeals"),
                                                 themes::HedgewickTheme::UiWhiteCenterShadowTextFormat, false,
                                                 platform::display::Rectangle{0, 0, NO_DEALS_WIDTH, NO_DEALS_HEIGHT});
    if (noDeals->TextSprite()) pane->AddItem(noDeals->TextSprite());
  }
  pane->InvalidateLayout();
}

void InstantBuyItemsList::OnItemTapped(const platform::core::Event* e) {
  if (disposed) return;
  if (e) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, and
    // lastTapped then stays as it was.
    const auto* deal = std::any_cast<std::shared_ptr<ShopItemInfo>>(&e->params);
    if (deal && *deal) lastTapped = *deal;
  }
  if (lastTapped) PurchaseDeal(lastTapped);
}

std::shared_ptr<ShopItemInfo> InstantBuyItemsList::GetShopItemById(const ShopItemInfo& findItem) const {
  for (const auto& deal : *items)
    if (deal && deal->SameItem(findItem)) return deal;
  return nullptr;
}

bool InstantBuyItemsList::PurchaseDeal(const std::shared_ptr<ShopItemInfo>& item) {
  // The disposed test must come before the lookup, because Dispose drops items and GetShopItemById
  // dereferences it.
  if (disposed || !item) return false;
  // A deal already bought (its tile gone) is not bought twice, whatever asks again.
  if (!GetShopItemById(*item)) return false;
  auto hero = ShopPurchase::Hero();
  auto upgrades = ShopPurchase::Upgrades();
  // Tested before payment because Apply does nothing without a hero, or without upgrades for a
  // player or trap deal. A skin needs only the hero.
  if (!hero || (item->Type != ShopItemInfo::TYPE_SKIN && !upgrades)) return false;
  const std::int32_t coinPrice = std::max(0, item->Cost);
  const std::int32_t diamondPrice = InstantBuyItem::DiamondPrice(*item);
  if (ShopPurchase::Pay(coinPrice, diamondPrice) != ShopPurchase::Outcome::Paid) return false;
  analytics::Analytics::AddEventView("Deals", "PurchaseDeal", "Purchase Deal " + ShopArt::AssetName(item->AssetId),
                                     coinPrice);
  // The copy must precede the reset: OnItemTapped passes lastTapped itself by reference, so item
  // becomes null on the next line.
  const ShopItemInfo bought = *item;
  lastTapped.reset();
  Apply(bought);
  auto& vector = *items;
  vector.erase(std::remove_if(vector.begin(), vector.end(),
                              [&bought](const auto& deal) { return deal && deal->SameItem(bought); }),
               vector.end());
  if (disposed) return true;
  ClearTiles();
  // With 5 deals and a limit of 3, one buy leaves 4 deals but only 2 tiles; the next deal does not
  // move up into the gap.
  maxCount = std::max(0, maxCount - 1);
  Fill();
  return true;
}

void InstantBuyItemsList::Apply(const ShopItemInfo& deal) {
  auto hero = ShopPurchase::Hero();
  auto upgrades = ShopPurchase::Upgrades();
  if (!hero) return;
  switch (deal.Type) {
    case ShopItemInfo::TYPE_PLAYER:
      if (!upgrades) return;
      upgrades->SetPlayerUpgradeReadyTime(deal.UpgradeTime, false);
      upgrades->UpgradePlayer();
      return;
    case ShopItemInfo::TYPE_TRAP: {
      if (!upgrades || deal.AssetId < 0) return;
      const auto trapId = static_cast<std::uint32_t>(deal.AssetId);
      // A trap the hero lacks gets a level 0 record first, so that the upgrade below has something
      // to raise.
      if (!hero->GetTrap(trapId)) {
        auto trap = std::make_shared<attributes::TrapAttributes>();
        trap->TrapId = trapId;
        trap->TrapLvl = 0;
        hero->Traps.push_back(trap);
      }
      // The upgrade has to be registered before ExpressUpgrade can finish it.
      upgrades->AddTrapUpgrade(deal.AssetId, deal.UpgradeTime, false);
      upgrades->ExpressUpgrade(deal.AssetId);
      return;
    }
    case ShopItemInfo::TYPE_SKIN: {
      auto& owned = hero->PurchasedSkins;
      // The search keeps a skin from being listed twice when it is already owned.
      if (std::find(owned.begin(), owned.end(), deal.AssetId) == owned.end()) owned.push_back(deal.AssetId);
      shop::ShopUpgradePanelManager::DisplayUpgradedSkinPanel(deal.AssetId);
      hero->SkinId = deal.AssetId;
      ShopPanelServices::Save();
      return;
    }
    default: return;
  }
}

// The flag is set first, so a repeated call, including the destructor's, returns at once.
// Resetting items releases only this list's share; a vector passed in by an owner lives on.
void InstantBuyItemsList::Dispose() {
  if (disposed) return;
  disposed = true;
  shop::ShopManager::removeEventListenersOf(this);
  if (noDeals) {
    noDeals->Dispose();
    noDeals.reset();
  }
  lastTapped.reset();
  ClearTiles();
  items.reset();
  if (pane) {
    pane->RemoveFromParent();
    pane->Dispose();
    pane.reset();
  }
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
