// The wallet's operations and its stored members.
#include "vodurozarorezi/shop/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "vodurozarorezi/shop/ShopEvent.h"

namespace vodurozarorezi::shop {

namespace {

// Keeps two totals each for coins and diamonds, a current one and a saved one. The Add, Remove and
// Set methods change the current one and then send an event, which AddCoins does only on request.
// The Save methods write the current total plus an extra into the saved one, and SetCurrentCoins
// and SetCurrentDiamonds copy it back, all without an event. Results stop at the 32-bit limits
// instead of wrapping.
std::int32_t Clamp32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(
      std::clamp(std::trunc(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// The 64-bit b makes the addition 64-bit, so it cannot wrap before the clamp: 2147483000 + 1000
// gives 2147483647.
std::int32_t Sum(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, INT32_MIN, INT32_MAX));
}

}  // namespace

void ShopManager::DeclareMembers(platform::codec::Members<ShopManager>& m) {
  m.Add("AllBought", &ShopManager::AllBought)
      .Add("TotalCoins", &ShopManager::TotalCoins)
      .Add("TotalCurrentCoins", &ShopManager::TotalCurrentCoins)
      .Add("TotalDiamonds", &ShopManager::TotalDiamonds)
      .Add("TotalCurrentDiamonds", &ShopManager::TotalCurrentDiamonds);
}

void ShopManager::Send(const std::string& type) {
  ShopEvent event(type);
  DispatchEvent(event);
}

void ShopManager::AddCoins(std::int32_t amount, bool dispatch) {
  TotalCurrentCoins = Sum(TotalCurrentCoins, amount);
  if (dispatch) Send(ShopEvent::COIN_CHANGED);
}

void ShopManager::RemoveCoins(std::int32_t amount) {
  // Widened before the negation, since the lowest 32-bit value has no positive counterpart in 32
  // bits.
  TotalCurrentCoins = Sum(TotalCurrentCoins, -static_cast<std::int64_t>(amount));
  Send(ShopEvent::COIN_CHANGED);
}

void ShopManager::SetCoins(std::int32_t amount) {
  TotalCurrentCoins = amount;
  Send(ShopEvent::COIN_CHANGED);
}

void ShopManager::AddDiamonds(std::int32_t amount) {
  TotalCurrentDiamonds = Sum(TotalCurrentDiamonds, amount);
  Send(ShopEvent::DIAMOND_CHANGED);
}

void ShopManager::RemoveDiamonds(std::int32_t amount) {
  TotalCurrentDiamonds = Sum(TotalCurrentDiamonds, -static_cast<std::int64_t>(amount));
  Send(ShopEvent::DIAMOND_CHANGED);
}

void ShopManager::SetDiamonds(std::int32_t amount) {
  TotalCurrentDiamonds = amount;
  Send(ShopEvent::DIAMOND_CHANGED);
}

// The fraction is dropped towards zero: 10 coins plus 2.7 saves 12.
void ShopManager::SaveCoins(double add) { TotalCoins = Clamp32(TotalCurrentCoins + add); }

void ShopManager::SaveDiamonds(double add) { TotalDiamonds = Clamp32(TotalCurrentDiamonds + add); }

void ShopManager::SetCurrentCoins() { TotalCurrentCoins = TotalCoins; }

void ShopManager::SetCurrentDiamonds() { TotalCurrentDiamonds = TotalDiamonds; }

void ShopManager::Update() { Send(ShopEvent::DIAMOND_CHANGED); }

bool ShopManager::Purchase(const std::shared_ptr<IPurchasable>& item) {
  if (!item || item->Cost() > TotalCurrentCoins) return false;
  // Listed before the coins go, so a listener of "coin_changed" already finds the item bought.
  // Consumables are not listed and stay purchasable.
  if (!item->Consumable()) AllBought.push_back(item);
  RemoveCoins(item->Cost());
  return true;
}

// Compares ids, not pointers, so another object with the same id counts as bought.
bool ShopManager::IsBought(const std::shared_ptr<IPurchasable>& item) const {
  if (!item) return false;
  const std::string id = item->Id();
  return std::any_of(AllBought.begin(), AllBought.end(), [&](const auto& b) { return b && b->Id() == id; });
}

std::shared_ptr<ShopManager> ShopManager::MergeShop(const std::shared_ptr<ShopManager>&,
                                                    const std::shared_ptr<ShopManager>&) {
  return std::make_shared<ShopManager>();
}

}  // namespace vodurozarorezi::shop
