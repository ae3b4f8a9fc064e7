// The installed shop services.
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {
// Holds the services by one weak reference, so Install replaces the earlier one and the pointer
// from Get keeps them alive only while a caller holds it.
std::weak_ptr<IShopServices>& Installed() {
  static std::weak_ptr<IShopServices> services;
  return services;
}
}  // namespace

void ShopServices::Install(std::weak_ptr<IShopServices> services) { Installed() = std::move(services); }

std::shared_ptr<IShopServices> ShopServices::Get() { return Installed().lock(); }

}  // namespace vodurozarorezi::hedgewick::shop
