// The purchase pattern every buying control of the shop and upgrade panels follows, and the live
// parts of the save those controls read (through the shop managers' root). A price is coins,
// diamonds or both; a price below 0 (a damaged table) counts as 0, so no price can raise a
// balance or take it below 0. The check reads the live balances:
//   coins short     the coin exchange opens for the missing coins; nothing is charged;
//   diamonds short  the resources shop opens on top of the buying panel; nothing is charged;
//   both enough     the prices leave the live balances and the changed balances are committed.
// The caller then applies the item and saves the profile. After a completed exchange the
// navigator sends "coins2diamonds_exchanged", on which each buying panel runs its buy again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class ShopPurchase {
 public:
  enum class Outcome {
    Paid,           // both prices taken and committed
    Exchange,       // the coin exchange was asked for
    ResourcesShop,  // the resources shop was asked for
    NoWallet,       // there is no live save: nothing happened
  };

  static Outcome Pay(std::optional<std::int32_t> coins, std::optional<std::int32_t> diamonds);

  // The live parts of the adopted save (null without a root or a save).
  static std::shared_ptr<::vodurozarorezi::shop::ShopManager> Wallet();
  static std::shared_ptr<attributes::PlayerAttributes> Hero();
  static std::shared_ptr<shop::TimeBasedUpgradeManager> Upgrades();
  // The experience level of the hero's experience (1 without a hero).
  static std::int32_t XpLevel();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
