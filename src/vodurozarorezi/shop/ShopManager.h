// The wallet: coins and diamonds, each as a live balance (shown, checked and changed) and a
// committed one (set from the live one when a transaction is settled), and the bought items;
// stored with the save. Every change of a live balance through an operation sends a ShopEvent;
// setting a stored field directly sends nothing. Balances are signed 32-bit and have no lower
// bound (callers check the live balance first); sums beyond the 32-bit range stop at its ends.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/shop/IPurchasable.h"

namespace vodurozarorezi::shop {

class ShopManager : public platform::codec::Record<ShopManager>, public platform::core::EventDispatcher {
 public:
  std::vector<std::shared_ptr<IPurchasable>> AllBought;
  std::int32_t TotalCoins = 0;
  std::int32_t TotalCurrentCoins = 0;
  std::int32_t TotalDiamonds = 0;
  std::int32_t TotalCurrentDiamonds = 0;

  void AddCoins(std::int32_t amount, bool dispatch = true);
  void RemoveCoins(std::int32_t amount);
  void SetCoins(std::int32_t amount);
  void AddDiamonds(std::int32_t amount);
  void RemoveDiamonds(std::int32_t amount);
  void SetDiamonds(std::int32_t amount);
  // Committed = live + add, the fraction dropped towards zero; the live balance stays.
  void SaveCoins(double add = 0);
  void SaveDiamonds(double add = 0);
  // Live = committed, without an event.
  void SetCurrentCoins();
  void SetCurrentDiamonds();
  // Sends "diamond_changed" so that listeners show the balances again.
  void Update();

  // False, changing nothing, when the item costs more than the live coins; otherwise a
  // non-consumable item is remembered as bought and its cost removed.
  bool Purchase(const std::shared_ptr<IPurchasable>& item);
  bool IsBought(const std::shared_ptr<IPurchasable>& item) const;
  // A new wallet with every balance 0; the given wallets are not read.
  static std::shared_ptr<ShopManager> MergeShop(const std::shared_ptr<ShopManager>& a,
                                                const std::shared_ptr<ShopManager>& b);

  static void DeclareMembers(platform::codec::Members<ShopManager>& m);

 private:
  void Send(const std::string& type);
};

}  // namespace vodurozarorezi::shop
