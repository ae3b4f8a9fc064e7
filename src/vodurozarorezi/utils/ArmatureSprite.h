// A sprite that makes and owns a skeleton factory over one skeleton data ("skeleton") and one
// texture atlas ("texture"), for widgets that build their armatures from data of their own.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vodurozarorezi::utils {

class ArmatureSprite : public platform::display::Sprite {
 public:
  ArmatureSprite(std::shared_ptr<platform::display::TextureAtlas> textureAtlas,
                 std::shared_ptr<platform::skeleton::SkeletonData> skeleton);

  const std::shared_ptr<platform::skeleton::SkeletonFactory>& Factory() const { return factory; }

  // Disposes the factory with its data, then takes the sprite out of its parent and disposes it.
  void Dispose() override;

 protected:
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
};

}  // namespace vodurozarorezi::utils
