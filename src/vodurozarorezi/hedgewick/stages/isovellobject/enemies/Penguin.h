// The walking bomb: once a target comes within its trigger distance it stops, beeps, and after a
// short fuse blows up, hitting every target within its range (on the host), shows the explosion
// and dies without a killer.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class Penguin : public EnemyBase {
 public:
  static inline const std::string BEEP_SOUND = "assets/sounds/BombBipBip.mp3";
  static inline const std::string EXPLOSION_ARMATURE = "Effects/Explosion";
  static inline const std::string EXPLOSION_ANIMATION = "Attack";
  // ms from arming to the blast.
  static constexpr double FUSE_TIME = 300;

  using EnemyBase::EnemyBase;

  void Update(IVellObjectStage* s, double time) override;
  void AttackAnim(bool checkAttackAnimationFinish = true) override;
  void AttackAnimationFinish() override;
  void Dispose() override;

  bool IsActivated() const { return isActivated; }
  double ExplosionWaitTime() const { return explosionWaitTime; }
  // The explosion effect while it runs.
  const std::shared_ptr<platform::skeleton::Armature>& Explosion() const { return explosion; }

 private:
  void Arm();
  void Blast(IVellObjectStage& s);
  void ReleaseExplosion();

  double explosionWaitTime = FUSE_TIME;
  bool isActivated = false;
  double explosionTime = -1;
  double explosionTimeTick = -1;
  std::shared_ptr<platform::skeleton::Armature> explosion;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
