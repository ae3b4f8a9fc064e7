// The flying bug: its figure bobs up and down above a shadow that stays on the ground.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class Bug : public EnemyBase {
 public:
  static inline const std::string SHADOW_BONE = "Shadow";
  // One bob: this long (s), to a height drawn from [-BOB_RANGE, BOB_RANGE) px.
  static constexpr double BOB_TIME = 0.25;
  static constexpr double BOB_RANGE = 15;

  using EnemyBase::EnemyBase;

  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  void Dispose() override;

  // The ground shadow, below the figure; null without skin and once disposed.
  const std::shared_ptr<platform::display::Sprite>& ShadowSprite() const { return shadowSprite; }

 private:
  void ShakeObject();

  std::shared_ptr<platform::display::Sprite> shadowSprite;
  // The armature's own shadow bone, hidden while this bug wears the armature.
  std::shared_ptr<platform::skeleton::Bone> shadowBone;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
