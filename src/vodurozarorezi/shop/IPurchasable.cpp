// IPurchasable: its stored members.
#include "vodurozarorezi/shop/IPurchasable.h"

namespace vodurozarorezi::shop {

void IPurchasable::DeclareMembers(platform::codec::Members<IPurchasable>&) {}

}  // namespace vodurozarorezi::shop
