// The installed stage of the HUD.
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"

namespace vodurozarorezi::hedgewick::stages::hud {

namespace {
std::weak_ptr<IHudStage>& Installed() {
  static std::weak_ptr<IHudStage> stage;
  return stage;
}
}  // namespace

std::shared_ptr<IHudStage> IHudStage::Current() { return Installed().lock(); }

void IHudStage::SetCurrent(std::weak_ptr<IHudStage> stage) { Installed() = std::move(stage); }

}  // namespace vodurozarorezi::hedgewick::stages::hud
