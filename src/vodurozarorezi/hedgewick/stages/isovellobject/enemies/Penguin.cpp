// Penguin: arming, the fuse, the blast and the explosion effect.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Penguin.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

void Penguin::Update(IVellObjectStage* s, double time) {
  if (!ObjectInfo || !s) return;
  const auto& current = Info->CurrentAttackProperties;
  // A penguin that died or reached the house before arming does not arm any more.
  if (!isActivated && ObjectInfo->IsActive && current && nearestTargetDist <= current->TriggerAttackDistance) Arm();
  if (explosionTimeTick != -1) {
    explosionTimeTick += time;
    if (explosionTimeTick >= explosionTime) {
      explosionTimeTick = -1;
      AttackAnimationFinish();
    }
  }
  if (!ObjectInfo) return;
  if (isActivated && explosionWaitTime > 0) {
    explosionWaitTime -= time;
    if (explosionWaitTime <= 0) Blast(*s);
  }
  if (ObjectInfo) EnemyBase::Update(s, time);
}

void Penguin::Arm() {
  isActivated = true;
  ObjectInfo->IsActive = false;
  // Under the object's own id: it goes with the object's other sounds when it is disposed.
  PlaySound({isoengine::IsoSoundInfo(Id, BEEP_SOUND)}, false, std::nullopt, SOUND_GAP, false, false);
}

void Penguin::Blast(IVellObjectStage& s) {
  if (s.IsHost()) {
    RefreshObjectInRange(&s);
    if (ObjectInfo) Attack(std::nullopt, -1, true);
  }
  if (!ObjectInfo) return;
  if (const auto& skin = ObjectArmature()) skin->Display()->alpha = 0;
  ObjectInfo->IsActive = false;
}

void Penguin::AttackAnim(bool) {
  if (!ObjectInfo) return;
  ReleaseExplosion();
  const auto factory = stage ? stage->TrapFactory() : nullptr;
  if (factory)
    explosion =
        armature::ArmaturePooler::getInstance()->GetLightArmature(factory, EXPLOSION_ARMATURE, EFFECT_POOL_TYPE);
  // Without the effect the penguin ends at its next update.
  explosionTime = 0;
  if (explosion) {
    explosion->Display()->alpha = 1;
    ObjectSprite()->AddChild(explosion->Display());
    if (const auto data = explosion->GetAnimation().GetAnimationData(EXPLOSION_ANIMATION))
      explosionTime = data->totalTime * 1000;
    armature::AnimationClock::Current().Add(explosion);
    explosion->GetAnimation().GotoAndPlay(EXPLOSION_ANIMATION);
  }
  explosionTimeTick = 0;
  EnemyBase::AttackAnim(false);
  ResetDirection();
}

void Penguin::AttackAnimationFinish() {
  if (!ObjectInfo) return;
  ReleaseExplosion();
  EnemyBase::AttackAnimationFinish();
  Death(nullptr, false);
}

void Penguin::ReleaseExplosion() { ReleaseEffect(explosion); }

void Penguin::Dispose() {
  ReleaseExplosion();
  explosionTimeTick = -1;
  auto& registry = *sounds::SoundManager::getInstance();
  if (registry.soundIsAdded(Id)) {
    registry.stopSound(Id);
    registry.removeSound(Id);
  }
  EnemyBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
