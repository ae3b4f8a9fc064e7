// The registered root of the shop managers.
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {
IShopRoot*& Instance() {
  static IShopRoot* instance = nullptr;
  return instance;
}
}  // namespace

IShopRoot* IShopRoot::getInstance() { return Instance(); }
void IShopRoot::SetInstance(IShopRoot* root) { Instance() = root; }

}  // namespace vodurozarorezi::hedgewick::shop
