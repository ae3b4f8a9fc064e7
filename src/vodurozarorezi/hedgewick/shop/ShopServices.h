// Where the timed upgrades and the daily gift reach the game's services (held weakly).
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/shop/IShopServices.h"

namespace vodurozarorezi::hedgewick::shop {

class ShopServices {
 public:
  static void Install(std::weak_ptr<IShopServices> services);
  // The installed services, or null when none are installed or they are gone.
  static std::shared_ptr<IShopServices> Get();
};

}  // namespace vodurozarorezi::hedgewick::shop
