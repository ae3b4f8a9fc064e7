// MissileKind: the minions' missiles' record and switches.
#include "vodurozarorezi/hedgewick/stages/projectiles/MissileKind.h"

#include <algorithm>
#include <string>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

using isovellobject::VellObjectType;

std::shared_ptr<info::ProjectileInfo> MissileKind::Record(std::uint32_t throwerId, std::int32_t lvl) {
  auto record = std::make_shared<info::ProjectileInfo>();
  // The level is raised to at least 1 before the cast, as a negative one would turn into a huge
  // unsigned number.
  const auto thrower =
      upgrades::UpgradeManager::GetMonsterInfoAtLvl(throwerId, static_cast<std::uint32_t>(std::max(1, lvl)));
  if (!thrower)
    platform::core::Trace("projectiles: no stats of kind " + std::to_string(throwerId) +
                          "; the missile keeps the default attack");
  // Runs with or without a thrower, so a missile of unknown kind still gets its speed and range.
  ProjectileBase::SetProjectile(*record, thrower ? static_cast<const info::InfoBase&>(*thrower) : info::InfoBase{},
                                SPEED, SPLASH_RANGE);
  return record;
}

// Only the targets and the automatic strike are set here; the force and damage come from Record,
// and the explosion is switched on by the missile's own class.
void MissileKind::Arm(isovellobject::IsoVellObjectInfo& flags) {
  flags.AttackObjectType = {VellObjectType::PLAYER, VellObjectType::TRAP_CANBEATTACKED};
  flags.AutoAttack = true;
}

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
