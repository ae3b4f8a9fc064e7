// IsoVellObject's hit and death effects: pooled armatures of the trap factory on the animation
// clock, given back to the pool when their animation completes or the object goes.
#include "platform/skeleton/AnimationEvent.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

// Shows at most one hit effect and one death effect per object. Both are borrowed through
// TakeEffect, reset and scaled to the tile size, and handed back through ReleaseEffect, either
// when the animation completes or when Dispose calls the Remove methods. Because the armatures are
// reused, each loan has to begin by clearing the last user's scale and alpha and end by dropping
// this object's listeners.
const std::string HIT_EFFECT = "Effects/EnemyHit";
const std::string HIT_ANIMATION = "EnemyHit";
const std::string DEATH_EFFECT = "Effects/EnemyDeath";
const std::string DEATH_ANIMATION = "EnemyDeath";
constexpr double HIT_EFFECT_TILES = 2;
constexpr double DEATH_EFFECT_TILES = 4;
constexpr double APPEAR_VOLUME = 0.5;

}  // namespace

// Without a skin the scale counts as 1, so height calculations fall back to the unscaled
// ObjectRect.
double IsoVellObject::FigureScaleY() const {
  const auto& skin = ObjectArmature();
  return skin && skin->Display() ? skin->Display()->scaleY : 1;
}

std::shared_ptr<platform::skeleton::Armature> IsoVellObject::TakeEffect(const std::string& name) {
  const auto factory = stage ? stage->TrapFactory() : nullptr;
  if (!factory) return nullptr;
  auto effect = armature::ArmaturePooler::getInstance()->GetLightArmature(factory, name, EFFECT_POOL_TYPE);
  if (!effect) return nullptr;
  // A pooled armature may come back still faded from earlier use.
  effect->Display()->alpha = 1;
  armature::AnimationClock::Current().Add(effect);
  return effect;
}

void IsoVellObject::ReleaseEffect(std::shared_ptr<platform::skeleton::Armature>& effect) {
  if (!effect) return;
  // Listeners go before the armature returns to the pool; otherwise its next user's animation
  // would call back into this object.
  effect->RemoveEventListenersOf(this);
  armature::ArmatureRelease::Release(effect, armature::ArmatureRelease::Pooled::GiveBack);
}

void IsoVellObject::ShowHitEffect() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  // A hit during a running effect does not restart it or add another.
  if (!ObjectInView() || hitEffect || !map) return;
  hitEffect = TakeEffect(HIT_EFFECT);
  if (!hitEffect) return;
  const auto& shown = hitEffect->Display();
  shown->scaleX = shown->scaleY = 1;
  const auto slots = hitEffect->Slots();
  const auto first = !slots.empty() && slots.front() ? slots.front()->Display() : nullptr;
  const double width = HIT_EFFECT_TILES * map->TileWidth;
  // The first slot's width sets the scale, after the reset to 1 above. With tiles 64 wide the
  // target is 128, so a slot 32 wide gives a scale of 4. With no usable slot the scale stays 1.
  if (first && first->Width() > 0) shown->scaleX = shown->scaleY = width / first->Width();
  shown->x = -width / 2;
  shown->y = -(ObjectRect.height * FigureScaleY()) / 2;
  AddChild(shown);
  // Held weakly, so the effect's listener does not keep the object alive. Passing this as the
  // listener's owner is what lets ReleaseEffect find it again.
  std::weak_ptr<IsoVellObject> weak = Self();
  hitEffect->AddEventListener(
      platform::skeleton::AnimationEvent::COMPLETE,
      [weak](platform::core::Event&) {
        if (const auto object = weak.lock()) object->RemoveHitEffect();
      },
      0, this);
  hitEffect->GetAnimation().GotoAndPlay(HIT_ANIMATION);
}

void IsoVellObject::RemoveHitEffect() { ReleaseEffect(hitEffect); }

void IsoVellObject::ShowBoom() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (!ObjectInView() || deathEffect || !map || !ObjectSprite()) return;
  deathEffect = TakeEffect(DEATH_EFFECT);
  if (!deathEffect) return;
  const auto& shown = deathEffect->Display();
  shown->scaleX = shown->scaleY = 1;
  const double width = DEATH_EFFECT_TILES * map->TileWidth;
  // Unlike the hit effect, this measures the whole display: with tiles 64 wide the target is 256,
  // so a display 128 wide is scaled by 2.
  if (shown->Width() > 0) shown->scaleX = shown->scaleY = width / shown->Width();
  shown->x = -width / 2;
  // Height() is read after the scaling, so the shift up matches the size on screen; moving this
  // line above the scaling would misplace the effect.
  shown->y = -(ObjectRect.height * FigureScaleY()) / 2 - shown->Height() / 2;
  // Inside the figure's sprite: the figure's fade does not reach it.
  ObjectSprite()->AddChild(shown);
  std::weak_ptr<IsoVellObject> weak = Self();
  deathEffect->AddEventListener(
      platform::skeleton::AnimationEvent::COMPLETE,
      [weak](platform::core::Event&) {
        if (const auto object = weak.lock()) object->RemoveBoom();
      },
      0, this);
  deathEffect->GetAnimation().GotoAndPlay(DEATH_ANIMATION);
}

void IsoVellObject::RemoveBoom() { ReleaseEffect(deathEffect); }

// Appearing reuses the death effect. The sound does not depend on it and plays even when ShowBoom
// shows nothing, for instance out of view, provided it has been added to the manager.
void IsoVellObject::AppearAnim() {
  if (!ObjectInfo) return;
  ShowBoom();
  auto* sounds = vodurozarorezi::sounds::SoundManager::getInstance();
  if (sounds->soundIsAdded(APPEAR_SOUND)) sounds->playSound(APPEAR_SOUND, APPEAR_VOLUME);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
