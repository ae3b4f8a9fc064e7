// The shop-panel navigator: opens the shop hub and the upgrade panels as pop-ups, each at most
// once at a time. A panel opened from another (its referer) closes that one first and opens 0.5 s
// later; when the player closes it, the referer opens again. Also runs the exchange of diamonds
// for missing coins and turns a ready time into a finish-now price. Not the wallet, which bears
// the same name in the common shop package.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/StaticDispatcher.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::shop {

class ShopManager : public platform::core::StaticDispatcher<ShopManager> {
 public:
  // Panel codes; 0 is no referer.
  static constexpr std::int32_t SHOP_MAIN = 1;
  static constexpr std::int32_t UPGRADE_PLAYER = 2;
  static constexpr std::int32_t UPGRADE_TRAPS = 3;
  static constexpr std::int32_t UPGRADE_SKINS = 4;
  static constexpr std::int32_t BUY_DIAMONDS = 5;
  static constexpr std::int32_t DEALS = 6;
  static constexpr double REFERER_DELAY_S = 0.5;

  static void ShowMainShopPanel(std::int32_t referer = 0);
  static void ShowUpgradePlayerPanel(std::int32_t referer = 0);
  static void ShowUpgradeTrapsPanel(std::int32_t referer = 0);
  static void ShowUpgradeSkinsPanel(std::int32_t referer = 0);
  static void ShowDiamondsShopPanel(std::int32_t referer = 0, std::int32_t displayMode = 0);
  static void ShowDealsShopPanel(std::int32_t referer = 0, std::int32_t displayMode = 0);
  static void ShowUpgradeTrapPanel(std::uint32_t trapId, std::int32_t actionType, std::int32_t referer = 0);
  static void ShowUpgradeSkinPanel(std::shared_ptr<const info::SkinInfo> skin, std::int32_t referer = 0);
  static void CloseMainShopPanel();
  static void CloseUpgradePlayerPanel();
  static void CloseUpgradeTrapsPanel();
  static void CloseUpgradeSkinsPanel();
  static void CloseDiamondsShopPanel();
  static void CloseDealsShopPanel();
  static void CloseUpgradeTrapPanel();
  static void CloseUpgradeSkinPanel();

  static void ShowCoinsToDiamondExchangePanel(std::int32_t coinsMissing);
  // ceil(coins / CoinsToDiamondValue).
  static std::int32_t DiamondsForCoins(std::int32_t coins);
  static std::int32_t GetFinishNowCostFromReadyTime(double readyTime);

  static std::int32_t LastReferer();
  static std::shared_ptr<IShopPanel> Panel_UpgradePlayer();
  // Whether the panel of that kind is present (from its show call until its close report); the
  // item-upgraded pop-ups are not the navigator's.
  static bool IsOpen(ShopPanelKind kind);

  // Forgets every panel and the referer state (tests, and the end of the run).
  static void Reset();

 private:
  static void Show(ShopPanelKind kind, std::int32_t referer, const ShopPanelArgs& args);
  static void Close(ShopPanelKind kind);
  static void CloseReferer();
  static void OnPanelClose(ShopPanelKind kind, const platform::core::Event& event);
  static void OnExchangeCompleted(const platform::core::Event& event);
};

}  // namespace vodurozarorezi::hedgewick::shop
