#include "vodurozarorezi/hedgewick/app/GlobalAssetsBundle.h"

namespace vodurozarorezi::hedgewick::app {

GlobalAssetsBundle::GlobalAssetsBundle(assets::GlobalAsset::SaveAccess access)
    : bundle(std::make_shared<assets::GlobalAsset>(std::move(access))) {
  bundle->AddEventListener(
      assets::BaseAsset::COMPLETE, [this](platform::core::Event&) { DispatchEventWith(COMPLETE); }, 0, this);
}

GlobalAssetsBundle::~GlobalAssetsBundle() { Dispose(); }

void GlobalAssetsBundle::Load() { bundle->Load(); }

void GlobalAssetsBundle::Dispose() {
  bundle->RemoveEventListenersOf(this);
  bundle->Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app
