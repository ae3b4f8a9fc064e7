// The shop panels' services in force.
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

ShopPanelServices& ShopPanelServices::Current() {
  static ShopPanelServices services;
  return services;
}

void ShopPanelServices::Save() {
  if (Current().SaveProfile) Current().SaveProfile();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
