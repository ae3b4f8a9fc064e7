/*
 * The wallet under test keeps two balances per currency: a live one that adding, removing, setting
 * and buying change, and a committed one that the Save calls write and the SetCurrent calls copy
 * back. The fixture listens for both change events and records their types, so a test can check
 * the numbers and the notifications together. Take empties that record, which is why tests call it
 * after their setup steps and before the step they examine.
 */
#include <gtest/gtest.h>

#include <climits>

#include "vodurozarorezi/shop/ShopEvent.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::shop {
namespace {

// A purchasable with fixed answers, so that a test can vary cost, id and consumability
// independently.
class Item : public IPurchasable {
 public:
  Item(std::int32_t cost, std::string id, bool consumable) : cost(cost), id(std::move(id)), consumable(consumable) {}
  std::int32_t Cost() const override { return cost; }
  std::string Id() const override { return id; }
  bool Consumable() const override { return consumable; }

 private:
  std::int32_t cost;
  std::string id;
  bool consumable;
};

class ShopManagerTest : public ::testing::Test {
 protected:
  ShopManagerTest() {
    for (const auto& type : {ShopEvent::COIN_CHANGED, ShopEvent::DIAMOND_CHANGED})
      wallet.AddEventListener(type, [this](platform::core::Event& e) {
        events.push_back(e.type);
        // Listeners receive the base event, so the cast proves that the wallet dispatches the
        // derived type. A failed ASSERT leaves this lambda, not the test that caused the event.
        const auto* shopEvent = dynamic_cast<ShopEvent*>(&e);
        ASSERT_NE(shopEvent, nullptr);
        EXPECT_FALSE(shopEvent->params.has_value());
        EXPECT_FALSE(shopEvent->bubbles);
      });
  }
  // Returns what was recorded since the previous call and leaves the list empty.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  ShopManager wallet;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(ShopManagerTest, ANewWalletIsEmpty) {
  EXPECT_EQ(wallet.TotalCoins, 0);
  EXPECT_EQ(wallet.TotalCurrentCoins, 0);
  EXPECT_EQ(wallet.TotalDiamonds, 0);
  EXPECT_EQ(wallet.TotalCurrentDiamonds, 0);
  EXPECT_TRUE(wallet.AllBought.empty());
}

TEST_F(ShopManagerTest, LiveOperationsAndTheirEvents) {
  wallet.AddCoins(5, false);
  EXPECT_EQ(wallet.TotalCurrentCoins, 5);
  EXPECT_EQ(Take(), Events{}) << "AddCoins without dispatch sends nothing";
  wallet.AddCoins(10);
  wallet.RemoveCoins(3);
  // 5 + 10 - 3 = 12: the silent addition counts towards the balance like the others.
  EXPECT_EQ(wallet.TotalCurrentCoins, 12);
  wallet.SetCoins(40);
  EXPECT_EQ(wallet.TotalCurrentCoins, 40);
  EXPECT_EQ(Take(), (Events{"coin_changed", "coin_changed", "coin_changed"}));
  wallet.AddDiamonds(8);
  wallet.RemoveDiamonds(10);
  EXPECT_EQ(wallet.TotalCurrentDiamonds, -2) << "no lower bound";
  wallet.SetDiamonds(7);
  // Update changes no balance but announces diamonds, which makes the fourth event below; it sends
  // none for coins.
  wallet.Update();
  EXPECT_EQ(wallet.TotalCurrentDiamonds, 7);
  EXPECT_EQ(Take(), (Events{"diamond_changed", "diamond_changed", "diamond_changed", "diamond_changed"}));
  EXPECT_EQ(wallet.TotalCoins, 0) << "nothing committed yet";
  EXPECT_EQ(wallet.TotalDiamonds, 0);
}

TEST_F(ShopManagerTest, CommittedBalances) {
  wallet.AddCoins(5);
  EXPECT_EQ(wallet.TotalCoins, 0);
  Take();
  wallet.SaveCoins();
  EXPECT_EQ(wallet.TotalCoins, 5);
  // The amount is added to the live balance, not to the earlier commit: 5 + 3.9 = 8.9 is stored as
  // 8. Likewise 5 - 5.5 = -0.5 below becomes 0, where adding to the committed 8 would have left 2.
  wallet.SaveCoins(3.9);
  EXPECT_EQ(wallet.TotalCoins, 8) << "the fraction of the sum is dropped";
  EXPECT_EQ(wallet.TotalCurrentCoins, 5);
  wallet.SaveCoins(-5.5);
  EXPECT_EQ(wallet.TotalCoins, 0) << "towards zero";
  wallet.AddDiamonds(80);
  wallet.SaveDiamonds();
  wallet.RemoveDiamonds(30);
  Take();
  EXPECT_EQ(wallet.TotalDiamonds, 80);
  // Rolls the live balance back from 50 to the committed 80.
  wallet.SetCurrentDiamonds();
  EXPECT_EQ(wallet.TotalCurrentDiamonds, 80);
  wallet.SaveCoins(3);
  wallet.SetCurrentCoins();
  EXPECT_EQ(wallet.TotalCurrentCoins, 8);
  EXPECT_EQ(Take(), Events{}) << "commits and rollbacks send nothing";
}

TEST_F(ShopManagerTest, BalancesStopAtTheEndsOfTheRange) {
  // One below the maximum, so adding 10 would overflow 32 bits; the result stops at the limit
  // instead of wrapping to a negative balance.
  wallet.SetCoins(INT32_MAX - 1);
  wallet.AddCoins(10);
  EXPECT_EQ(wallet.TotalCurrentCoins, INT32_MAX);
  wallet.SaveCoins(1e12);
  EXPECT_EQ(wallet.TotalCoins, INT32_MAX);
  wallet.SetDiamonds(INT32_MIN + 1);
  wallet.RemoveDiamonds(INT32_MAX);
  EXPECT_EQ(wallet.TotalCurrentDiamonds, INT32_MIN);
  // NaN has no integer value and compares false with both limits, so a range check alone would not
  // catch it; the commit becomes 0.
  wallet.SaveDiamonds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(wallet.TotalDiamonds, 0);
}

TEST_F(ShopManagerTest, Purchase) {
  const auto consumable = std::make_shared<Item>(10, "potion", true);
  wallet.AddCoins(9);
  Take();
  // With 9 coins against a cost of 10 the purchase is refused, leaving balance and events
  // untouched. One more coin makes it pass, so a balance equal to the cost is enough.
  EXPECT_FALSE(wallet.Purchase(consumable));
  EXPECT_EQ(wallet.TotalCurrentCoins, 9);
  EXPECT_EQ(Take(), Events{});
  wallet.AddCoins(1);
  Take();
  EXPECT_TRUE(wallet.Purchase(consumable));
  EXPECT_EQ(wallet.TotalCurrentCoins, 0);
  EXPECT_EQ(Take(), Events{"coin_changed"});
  // A consumable is paid for but not recorded, so it can be bought again.
  EXPECT_TRUE(wallet.AllBought.empty());
  EXPECT_FALSE(wallet.IsBought(consumable));

  // A free item passes with the balance at 0, and being non-consumable it enters AllBought.
  const auto hat = std::make_shared<Item>(0, "hat", false);
  EXPECT_TRUE(wallet.Purchase(hat));
  ASSERT_EQ(wallet.AllBought.size(), 1u);
  EXPECT_TRUE(wallet.IsBought(std::make_shared<Item>(99, "hat", true))) << "by id";
  EXPECT_FALSE(wallet.IsBought(std::make_shared<Item>(0, "cap", false)));
  EXPECT_FALSE(wallet.Purchase(nullptr));
}

TEST_F(ShopManagerTest, MergeShopGivesAnEmptyWallet) {
  auto a = std::make_shared<ShopManager>();
  a->AddCoins(10);
  a->SaveCoins();
  // Both arguments are the same wallet with 10 committed coins, yet the result is a separate empty
  // one and the source keeps its coins.
  const auto merged = ShopManager::MergeShop(a, a);
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, a);
  EXPECT_EQ(merged->TotalCoins, 0);
  EXPECT_EQ(merged->TotalCurrentCoins, 0);
  EXPECT_EQ(a->TotalCoins, 10);
}

TEST(ShopEventTest, CarriesItsFields) {
  ShopEvent plain(ShopEvent::COIN_CHANGED);
  EXPECT_EQ(plain.type, "coin_changed");
  EXPECT_FALSE(plain.clicked);
  EXPECT_FALSE(plain.bubbles);
  // The payload is stored without its static type, so the reader has to name it, here int.
  ShopEvent full(ShopEvent::DIAMOND_CHANGED, 3, true, true, true);
  EXPECT_EQ(*full.Params<int>(), 3);
  EXPECT_TRUE(full.clicked && full.bubbles && full.cancelable);
}

}  // namespace
}  // namespace vodurozarorezi::shop
