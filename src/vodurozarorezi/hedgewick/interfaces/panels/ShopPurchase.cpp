// The purchase pattern.
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"

#include <algorithm>

#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

// Reaches the wallet, the hero and the timed upgrades through the shop root, giving null when
// there is no root, and takes payment from the wallet. Pay checks both prices before it removes
// anything, so an outcome other than Paid leaves the balances untouched.
std::shared_ptr<::vodurozarorezi::shop::ShopManager> ShopPurchase::Wallet() {
  auto* root = shop::IShopRoot::getInstance();
  return root ? root->Shop() : nullptr;
}

std::shared_ptr<attributes::PlayerAttributes> ShopPurchase::Hero() {
  auto* root = shop::IShopRoot::getInstance();
  return root ? root->BrotherUpgrade() : nullptr;
}

std::shared_ptr<shop::TimeBasedUpgradeManager> ShopPurchase::Upgrades() {
  auto* root = shop::IShopRoot::getInstance();
  return root ? root->ShopTimeBasedUpgradeManager() : nullptr;
}

std::int32_t ShopPurchase::XpLevel() {
  auto hero = Hero();
  // Without a hero the level counts as 1.
  return hero ? info::InfoManager::GetLevelFromExperience(hero->Experience) : 1;
}

ShopPurchase::Outcome ShopPurchase::Pay(std::optional<std::int32_t> coins, std::optional<std::int32_t> diamonds) {
  auto wallet = Wallet();
  if (!wallet) return Outcome::NoWallet;
  const std::int32_t coinPrice = std::max(0, coins.value_or(0));
  const std::int32_t diamondPrice = std::max(0, diamonds.value_or(0));
  if (wallet->TotalCurrentCoins < coinPrice) {
    // Asks only for the missing part: a price of 500 with 300 coins held opens the exchange for
    // 200. Coins are checked first, so a player short of both currencies sees just this panel.
    shop::ShopManager::ShowCoinsToDiamondExchangePanel(coinPrice - std::max(0, wallet->TotalCurrentCoins));
    return Outcome::Exchange;
  }
  if (wallet->TotalCurrentDiamonds < diamondPrice) {
    shop::ShopManager::ShowDiamondsShopPanel();
    return Outcome::ResourcesShop;
  }
  // A currency without a price is neither charged nor saved.
  if (coins) {
    wallet->RemoveCoins(coinPrice);
    wallet->SaveCoins();
  }
  if (diamonds) {
    wallet->RemoveDiamonds(diamondPrice);
    wallet->SaveDiamonds();
  }
  return Outcome::Paid;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
