// What the shop and upgrade panels reach outside the interface layer beyond the shop managers'
// root (the wallet, the hero and the timed upgrades come through shop::IShopRoot): the profile's
// saving, the root's background-cycle flag and calls, and the deals kept for the
// run. The app wires the game's implementations; tests wire doubles. An unset hook does nothing
// (or answers "none"), so a panel never fails for a service that is not there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

struct ShopPanelServices {
  using Deals = std::vector<std::shared_ptr<shop::ShopItemInfo>>;

  // The profile's Save (the live save written to the device).
  std::function<void()> SaveProfile;
  std::function<void(bool)> SetRegularAppInBackgroundCycle;
  std::function<void()> AppInBackground;
  std::function<void()> AppInFront;
  // The root's SessionDeals: null until the deals panel first fills it in a run.
  std::function<std::shared_ptr<Deals>()> SessionDeals;
  std::function<void(std::shared_ptr<Deals>)> SetSessionDeals;

  // The services in force (one set per run; the app replaces it).
  static ShopPanelServices& Current();
  static void Save();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
