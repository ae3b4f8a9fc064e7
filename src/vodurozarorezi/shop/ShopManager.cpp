// ShopManager: its stored members.
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::shop {

void ShopManager::DeclareMembers(platform::codec::Members<ShopManager>& m) {
  m.Add("AllBought", &ShopManager::AllBought)
      .Add("TotalCoins", &ShopManager::TotalCoins)
      .Add("TotalCurrentCoins", &ShopManager::TotalCurrentCoins)
      .Add("TotalDiamonds", &ShopManager::TotalDiamonds)
      .Add("TotalCurrentDiamonds", &ShopManager::TotalCurrentDiamonds);
}

}  // namespace vodurozarorezi::shop
