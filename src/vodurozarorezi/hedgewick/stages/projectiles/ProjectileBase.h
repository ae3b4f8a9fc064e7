// A projectile: a map object that flies in a straight line to where its target stood when it
// was thrown and blasts every object of its target kinds within its splash range, on contact
// during the flight (kinds that attack by themselves) or at the end of it. Only the host lets it
// hit and ends it; the other device's copy flies to its end point and waits there for the
// host's attack message. A projectile strikes at most once: its impact makes it inactive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/info/ProjectileInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IProjectile.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

class ProjectileBase : public isovellobject::IsoVellObject, public isovellobject::IProjectile {
 public:
  static inline const std::string POOL_TYPE = "200";
  static inline const std::string ATTACK_SOUND = "assets/sounds/traps/CannonProjectile_Attack.mp3";
  static inline const std::string EXPLOSION = "Effects/Explosion";
  static inline const std::string BONE = "Projectile";
  // Projectiles are heard this many times farther than walkers, and at full volume.
  static constexpr double HEARING_FACTOR = 1.5;
  static constexpr double MAX_VOLUME = 1;

  // `info` is the kind's record; the skin is the armature of that name from the factory, taken
  // from the pool unless the stage has no map or is replacing it.
  ProjectileBase(std::string id, std::int32_t assetTypeId, std::shared_ptr<info::ProjectileInfo> info,
                 std::shared_ptr<platform::skeleton::SkeletonFactory> factory, const std::string& armatureName,
                 isovellobject::IVellObjectStage* stage);

  // Fills a record from the thrower kind's current attack: force and damage, every target in
  // range hit, range and trigger distance, no health, the flight speed.
  static void SetProjectile(info::ProjectileInfo& info, const info::InfoBase& thrower, double projectileSpeed = 2,
                            double projectileRange = 80);

  // --- IProjectile ---
  // The flight from the current position; a flight of no whole millisecond strikes at once
  // where it starts.
  void SetProjectileInfo(double distance, double angle) override;
  bool ProjectileAttacked() const override { return projectileAttacked; }
  platform::display::Point EndPosition() const override { return endPosition; }

  // This device has become the host: a copy without an end action gets one (one that has
  // already landed strikes now), so that it strikes and leaves the map.
  void TakeOverAsHost();
  // The end of the flight on the host: on the end point, the targets refreshed, a forced strike.
  void FlightEnded();

  // --- overrides ---
  void Update(isovellobject::IVellObjectStage* stage, double time) override;
  // Refused once the projectile has struck, forced or not.
  bool Attack(std::optional<TargetList> objectsToAttack = std::nullopt, std::int32_t attackTypeId = -1,
              bool force = false, bool dispatch = true) override;
  void AttackAnim(bool checkAttackAnimationFinish = true) override;
  void AttackAnimationFinish() override;
  void Dispose() override;

  const std::shared_ptr<info::ProjectileInfo>& ProjectileRecord() const { return projectileInfo; }
  // ms of flight set by SetProjectileInfo, and the step per ms.
  std::int32_t FlightTime() const { return flightTime; }
  const std::shared_ptr<platform::skeleton::Armature>& Explosion() const { return explosion; }

 protected:
  bool showExplosion = false;

 private:
  void RemoveExplosion();

  std::shared_ptr<info::ProjectileInfo> projectileInfo;
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<platform::skeleton::Armature> explosion;
  bool projectileAttacked = false;
  platform::display::Point endPosition{0, 0};
  std::int32_t flightTime = -1;
};

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
