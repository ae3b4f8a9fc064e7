// ProjectileBase: the shared construction, the flight, the strike once and the blast effect.
#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"

#include <cmath>
#include <numbers>

#include "platform/core/NumberConversion.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

using isovellobject::VellObjectType;

// The base and projectileInfo share one record, so what SetProjectileInfo writes later is seen
// through both. The base is built first, before the pointer is moved into the member.
ProjectileBase::ProjectileBase(std::string id, std::int32_t assetTypeId, std::shared_ptr<info::ProjectileInfo> info,
                               std::shared_ptr<platform::skeleton::SkeletonFactory> factory,
                               const std::string& armatureName, isovellobject::IVellObjectStage* stage)
    : IsoVellObject(std::move(id), assetTypeId, info, stage),
      projectileInfo(std::move(info)),
      factory(std::move(factory)) {
  AddTileHeightToPos = false;
  createCollision = false;
  ObjectInfo->ObjectType = VellObjectType::PROJECTILE;
  maxSoundVolume = MAX_VOLUME;
  maxSoundDistance *= HEARING_FACTOR;
  attackSound.emplace_back(Id, ATTACK_SOUND);
  // The member is tested, not the parameter of the same name, which has been moved from and is
  // empty by now.
  if (!stage || !stage->MapInfo() || stage->MapChanging() || !this->factory) return;
  auto skin = armature::ArmaturePooler::getInstance()->GetLightArmature(this->factory, armatureName, POOL_TYPE, false);
  if (skin) SetSkin(stage->MapInfo(), std::move(skin));
}

// The record must already own its attack properties, as they are written through the pointer. A
// thrower without a current attack leaves the record's force and damage unchanged; the rest is set
// either way.
void ProjectileBase::SetProjectile(info::ProjectileInfo& info, const info::InfoBase& thrower, double projectileSpeed,
                                   double projectileRange) {
  auto& attack = *info.CurrentAttackProperties;
  if (const auto& from = thrower.CurrentAttackProperties) {
    attack.Force = from->Force;
    attack.Damage = from->Damage;
  }
  attack.AttackTypeId = 0;
  attack.AttackMultipleTarget = true;
  attack.AttackRange = attack.TriggerAttackDistance = projectileRange;
  info.Health = 0;
  info.Speed = projectileSpeed;
}

void ProjectileBase::SetProjectileInfo(double distance, double angle) {
  if (!ObjectInfo) return;
  // A distance that is negative or not finite becomes a flight of no time.
  if (!std::isfinite(distance) || distance < 0) distance = 0;
  if (!std::isfinite(angle)) angle = 0;
  if (const auto& skin = ObjectArmature()) {
    if (const auto bone = skin->GetBone(BONE)) {
      // The bone is turned half a circle from the flight direction.
      bone->offset.rotation = angle + std::numbers::pi;
      bone->InvalidUpdate();
    }
    skin->InvalidateUpdate();
  }
  projectileInfo->MaximumDistance = distance;
  projectileInfo->Angle = angle;
  flightTime = std::max(0, platform::core::ToInt32(distance * Speed()));
  endPosition = {x, y};
  if (flightTime == 0) {
    // No step can be computed: the projectile strikes where it stands at its next update.
    addTo = {0, 0};
    numOfTime = 0;
    return;
  }
  const double time = flightTime;
  addTo = {std::cos(angle) * distance / time, std::sin(angle) * distance / time};
  numOfTime = flightTime;
  // Seconds here, while flightTime is in milliseconds.
  AnimationPlayTime = time / 1000;
  endPosition = {x + addTo.x * time, y + addTo.y * time};
  SetDestination(endPosition);
}

void ProjectileBase::TakeOverAsHost() {
  // Nothing to take over once it has struck, when an end action exists already, or before
  // SetProjectileInfo has set a flight (flightTime is still -1).
  if (!ObjectInfo || projectileAttacked || CallFunctionAtDestination || flightTime < 0) return;
  // The action is stored in the projectile itself, so it holds a weak pointer to avoid keeping its
  // owner alive.
  std::weak_ptr<ProjectileBase> weak = std::static_pointer_cast<ProjectileBase>(Self());
  CallFunctionAtDestination = [weak] {
    if (const auto projectile = weak.lock()) projectile->FlightEnded();
  };
  // A copy that has landed already waits for nothing more.
  if (addTo.x == 0 && addTo.y == 0 && flightTime > 0) FlightEnded();
}

void ProjectileBase::FlightEnded() {
  if (!ObjectInfo || projectileAttacked) return;
  // Cleared before the strike, so the end action cannot start a second one.
  CallFunctionAtDestination = nullptr;
  x = endPosition.x;
  y = endPosition.y;
  // The targets must be gathered after the move to the end point, or the blast would use those
  // around the earlier position.
  RefreshObjectInRange(stage);
  if (ObjectInfo && stage && stage->IsHost()) Attack(std::nullopt, -1, true);
}

// Only a projectile with an end action is ended here; a copy without one goes on waiting.
void ProjectileBase::Update(isovellobject::IVellObjectStage* s, double time) {
  if (ObjectInfo && flightTime == 0 && !projectileAttacked && CallFunctionAtDestination) {
    // A flight of no time ends at once: the end action runs as at the end of a flight.
    numOfTime = 0;
    ResetDirection();
  }
  IsoVellObject::Update(s, time);
}

bool ProjectileBase::Attack(std::optional<TargetList> objectsToAttack, std::int32_t attackTypeId, bool force,
                            bool dispatch) {
  // The flag is set in AttackAnim, not here, so an attack that the base turns down before its
  // animation does not use up the strike.
  if (projectileAttacked) return false;
  return IsoVellObject::Attack(std::move(objectsToAttack), attackTypeId, force, dispatch);
}

void ProjectileBase::AttackAnim(bool checkAttackAnimationFinish) {
  if (!ObjectInfo) return;
  // Set before the base animation runs, so an Attack called from within it is refused.
  projectileAttacked = true;
  ObjectInfo->IsActive = false;
  CallFunctionAtDestination = nullptr;
  const auto effects = stage ? stage->TrapFactory() : nullptr;
  if (showExplosion && effects && !explosion) {
    explosion = armature::ArmaturePooler::getInstance()->GetLightArmature(effects, EXPLOSION, EFFECT_POOL_TYPE);
    if (explosion) {
      // The armature comes from a pool, so its alpha is set rather than taken as found.
      explosion->Display()->alpha = 1;
      AddChild(explosion->Display());
      armature::AnimationClock::Current().Add(explosion);
      explosion->GetAnimation().GotoAndPlay("Attack");
    }
  }
  IsoVellObject::AttackAnim(checkAttackAnimationFinish);
  // The base call may have disposed this object, hence the second test of ObjectInfo.
  if (ObjectInfo) ResetDirection();
}

// The projectile is marked dead only after its strike animation; other animations that finish
// leave it alive.
void ProjectileBase::AttackAnimationFinish() {
  IsoVellObject::AttackAnimationFinish();
  if (!ObjectInfo || !projectileAttacked) return;
  ObjectInfo->IsDeath = true;
  RemoveExplosion();
}

void ProjectileBase::RemoveExplosion() { ReleaseEffect(explosion); }

// The explosion is given back while the object is still whole. The record goes last, so it can
// still be read during the base's Dispose.
void ProjectileBase::Dispose() {
  RemoveExplosion();
  factory.reset();
  IsoVellObject::Dispose();
  projectileInfo.reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
