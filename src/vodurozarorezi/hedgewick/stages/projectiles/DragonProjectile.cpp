// DragonProjectile: its record from its thrower's attack at the missile's level, the season factory's
// armature, contact hits and the blast effect.
#include "vodurozarorezi/hedgewick/stages/projectiles/DragonProjectile.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/MissileKind.h"

namespace vodurozarorezi::hedgewick::stages::projectiles {

using info::AssetTypeList;

DragonProjectile::DragonProjectile(std::string id, std::int32_t assetTypeId, std::int32_t lvl,
                                   isovellobject::IVellObjectStage* stage)
    : ProjectileBase(
          std::move(id), assetTypeId, MissileKind::Record(AssetTypeList::MONSTER_DRAGON, lvl),
          stage ? stage->MapFactory() : nullptr,
          "Monsters/" + AssetTypeList::GetAssetByName(AssetTypeList::PROJECTILE_DRAGON).value_or("DragonProjectile"),
          stage) {
  MissileKind::Arm(*ObjectInfo);
  showExplosion = true;
}

}  // namespace vodurozarorezi::hedgewick::stages::projectiles
