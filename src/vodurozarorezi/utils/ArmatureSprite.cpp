// The factory-owning sprite.
#include "vodurozarorezi/utils/ArmatureSprite.h"

#include "platform/core/Dispose.h"

namespace vodurozarorezi::utils {

// Moves the skeleton data and the atlas into a factory made before the constructor body, so a
// subclass constructor already finds it filled.
ArmatureSprite::ArmatureSprite(std::shared_ptr<platform::display::TextureAtlas> textureAtlas,
                               std::shared_ptr<platform::skeleton::SkeletonData> skeleton)
    : factory(std::make_shared<platform::skeleton::SkeletonFactory>()) {
  factory->AddSkeletonData(std::move(skeleton), "skeleton");
  factory->AddTextureAtlas(std::move(textureAtlas), "texture");
}

void ArmatureSprite::Dispose() {
  // A repeated call ends here, before the factory or the parent is touched again.
  if (IsDisposed()) return;
  platform::core::DisposeAndReset(factory);
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::utils
