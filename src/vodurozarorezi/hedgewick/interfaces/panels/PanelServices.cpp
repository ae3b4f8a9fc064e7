// The game-flow panels' services in force and their shortcuts into the save.
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

// Holds one set of hooks for the process, created on first use. Settings and Hero ask the
// UserGameData hook again on each call, so they follow a replaced save, and their callers must be
// ready for null.
PanelServices& PanelServices::Current() {
  static PanelServices services;
  return services;
}

std::shared_ptr<settings::GameSettings> PanelServices::Settings() {
  auto save = Current().UserGameData ? Current().UserGameData() : nullptr;
  return save ? save->Settings : nullptr;
}

std::shared_ptr<attributes::PlayerAttributes> PanelServices::Hero() {
  auto save = Current().UserGameData ? Current().UserGameData() : nullptr;
  return save ? save->PlayerUpgrade : nullptr;
}

void PanelServices::Save() {
  if (Current().SaveProfile) Current().SaveProfile();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
