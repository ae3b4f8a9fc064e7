// CannonProjectile: its record from the Cannon trap at the ball's level, the trap factory's armature.
#include "vodurozarorezi/hedgewick/stages/projectiles/CannonProjectile.h"

#include <algorithm>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {
namespace {

using info::AssetTypeList;
// A larger value is a slower ball, since the flight time is the distance times the speed: 200 px
// at 1.5 take 300 ms.
constexpr double SPEED = 1.5;
constexpr double SPLASH_RANGE = 250;

// Levels below 1 are read as 1, and the record keeps that level. Without Cannon stats the speed
// and splash range are still set.
std::shared_ptr<info::ProjectileInfo> Record(std::int32_t lvl) {
  auto record = std::make_shared<info::ProjectileInfo>();
  const auto level = static_cast<std::uint32_t>(std::max(1, lvl));
  const auto cannon = upgrades::UpgradeManager::GetTrapInfoAtLvl(AssetTypeList::TRAP_CANNON, level);
  if (!cannon) platform::core::Trace("projectiles: no Cannon stats; the ball keeps the default attack");
  ProjectileBase::SetProjectile(*record, cannon ? static_cast<const info::InfoBase&>(*cannon) : info::InfoBase{}, SPEED,
                                SPLASH_RANGE);
  record->Level = level;
  return record;
}

// Without a stage there is no factory, and the base constructor then leaves the ball without a
// skin.
std::shared_ptr<platform::skeleton::SkeletonFactory> Factory(isovellobject::IVellObjectStage* stage) {
  return stage ? stage->TrapFactory() : nullptr;
}

}  // namespace

CannonProjectile::CannonProjectile(std::string id, std::int32_t assetTypeId, std::int32_t lvl,
                                   isovellobject::IVellObjectStage* stage)
    : ProjectileBase(
          std::move(id), assetTypeId, Record(lvl), Factory(stage),
          "Traps/" + AssetTypeList::GetAssetByName(AssetTypeList::PROJECTILE_CANNON).value_or("CannonProjectile"),
          stage) {
  // Set after the base constructor, which creates the flags. With AutoAttack off, the strike is
  // left to the end of the flight, where FlightEnded forces it.
  ObjectInfo->AttackObjectType = {isovellobject::VellObjectType::MONSTER};
  ObjectInfo->AutoAttack = false;
}

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
