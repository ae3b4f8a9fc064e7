// The match's HUD as the stage bundle drives it: built once the first load is in, over the HUD
// atlas and skeleton data (with a skeleton factory of its own), given the minimap of each season
// from the season's factory, and released with the bundle. The HUD implements it.
#pragma once

#include <memory>

#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"

namespace vodurozarorezi::hedgewick::assets {

class IStageHud {
 public:
  virtual ~IStageHud() = default;
  // Builds the HUD's parts.
  virtual void Init() = 0;
  // Replaces the minimap by one built from the season factory.
  virtual void SetMinimap(const std::shared_ptr<platform::skeleton::SkeletonFactory>& mapFactory) = 0;
  // The HUD's own factory ("skeleton" and "texture" of the HUD files).
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> Factory() const = 0;
  // The current minimap, or null.
  virtual std::shared_ptr<armature::ArmaturePanel> Minimap() const = 0;
  // Releases every HUD part; idempotent.
  virtual void Dispose() = 0;
};

}  // namespace vodurozarorezi::hedgewick::assets
