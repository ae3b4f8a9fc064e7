// The match's HUD as the stage bundle drives it: a sprite with its own factory over the HUD
// files (as the real HUD), recording Init, each minimap's season factory and its disposals.
// Its minimap holds the armature `minimapArmature` of the season factory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MinimapDouble.h"
#include "vodurozarorezi/hedgewick/assets/IStageHud.h"
#include "vodurozarorezi/utils/ArmatureSprite.h"

namespace doubles {

class HudDouble : public vodurozarorezi::utils::ArmatureSprite, public vodurozarorezi::hedgewick::assets::IStageHud {
 public:
  HudDouble(std::shared_ptr<platform::display::TextureAtlas> atlas,
            std::shared_ptr<platform::skeleton::SkeletonData> skeleton, std::string minimapArmature)
      : ArmatureSprite(atlas, skeleton),
        atlas(atlas),
        skeleton(skeleton),
        minimapArmature(std::move(minimapArmature)) {}

  void Init() override { ++inits; }
  void SetMinimap(const std::shared_ptr<platform::skeleton::SkeletonFactory>& mapFactory) override {
    if (minimap) minimap->Dispose();
    minimapFactories.push_back(mapFactory);
    minimap = std::make_shared<MinimapDouble>(mapFactory ? mapFactory->BuildLightArmature(minimapArmature) : nullptr);
    minimaps.push_back(minimap);
  }
  std::shared_ptr<platform::skeleton::SkeletonFactory> Factory() const override { return factory; }
  std::shared_ptr<vodurozarorezi::armature::ArmaturePanel> Minimap() const override { return minimap; }
  void Dispose() override {
    ++disposeCalls;
    if (!IsDisposed()) ++releases;
    if (minimap) minimap->Dispose();
    ArmatureSprite::Dispose();
  }

  // What the HUD was built over (empty when its file did not load).
  std::weak_ptr<platform::display::TextureAtlas> atlas;
  std::weak_ptr<platform::skeleton::SkeletonData> skeleton;
  std::string minimapArmature;
  int inits = 0;
  int disposeCalls = 0;
  int releases = 0;
  std::vector<std::weak_ptr<platform::skeleton::SkeletonFactory>> minimapFactories;
  std::vector<std::shared_ptr<MinimapDouble>> minimaps;

 private:
  std::shared_ptr<MinimapDouble> minimap;
};

}  // namespace doubles
