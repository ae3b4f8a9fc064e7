// The ballista: its table stays put while the bow turns with the shot, and each shot sends a
// depth-sorted arrow to the target, at 0.7 ms per map pixel. The arrow only shows the shot: the
// attack itself deals the damage when it starts.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/isoengine/IsoImage.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class Ballista : public TrapBase {
 public:
  static inline const std::string TABLE_BONE = "Table";
  static inline const std::string ARROW_BONE = "Arrow";
  // Seconds of flight per map pixel.
  static constexpr double ARROW_TIME_PER_PIXEL = 0.0007;
  // The arrow leaves this many tile heights above the ballista's anchor.
  static constexpr double ARROW_START_HEIGHT = 1.2;

  using TrapBase::TrapBase;

  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  // The attack sound and animation, the flying arrow and its sound; the attack ends when the
  // attack-return animation completes.
  void AttackAnim(bool checkAttackAnimationFinish = true) override;
  // Shows the bow's own arrow again (reloaded).
  void AttackAnimationFinish() override;
  void Dispose() override;

  const std::shared_ptr<platform::display::Sprite>& TableSprite() const { return tableSprite; }
  // The last arrow shot, while it flies.
  std::shared_ptr<isoengine::IsoImage> Arrow() const {
    auto flying = arrow.lock();
    return flying && flying->Parent() ? flying : nullptr;
  }

 private:
  void ShootArrow();
  void PlayThrowSound();

  std::shared_ptr<platform::display::Sprite> tableSprite;
  std::shared_ptr<platform::skeleton::Bone> tableBone;
  std::shared_ptr<platform::skeleton::Bone> arrowBone;
  std::weak_ptr<isoengine::IsoImage> arrow;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
