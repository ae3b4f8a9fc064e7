/*
 * Adapts one GlobalAsset to the root's asset interface. Loading and disposal go to the held
 * bundle, whose completion is sent on as this object's own event, while the getters read static
 * fields of GlobalAsset.
 */
#include "vodurozarorezi/hedgewick/app/GlobalAssetsBundle.h"

namespace vodurozarorezi::hedgewick::app {

using assets::GlobalAsset;

GlobalAssetsBundle::GlobalAssetsBundle(GlobalAsset::SaveAccess access)
    : bundle(std::make_shared<GlobalAsset>(std::move(access))) {
  bundle->AddEventListener(
      assets::BaseAsset::COMPLETE, [this](platform::core::Event&) { DispatchEventWith(COMPLETE); }, 0, this);
}

GlobalAssetsBundle::~GlobalAssetsBundle() { Dispose(); }

void GlobalAssetsBundle::Load() { bundle->Load(); }

void GlobalAssetsBundle::Dispose() {
  // The listener goes first, so nothing the bundle sends while it is disposed reaches this object.
  bundle->RemoveEventListenersOf(this);
  bundle->Dispose();
}

std::shared_ptr<platform::display::TextureAtlas> GlobalAssetsBundle::InterfaceAtlas() const {
  // Null until the factory is set.
  return GlobalAsset::GlobalFactory ? GlobalAsset::GlobalFactory->GetTextureAtlas("texture") : nullptr;
}

std::shared_ptr<const platform::codec::XmlDocument> GlobalAssetsBundle::Configuration() const {
  return GlobalAsset::HedgewickConfig;
}

std::shared_ptr<const platform::codec::XmlDocument> GlobalAssetsBundle::GameServiceConfig() const {
  return GlobalAsset::GameServiceConfig;
}

}  // namespace vodurozarorezi::hedgewick::app
