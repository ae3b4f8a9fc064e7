/*
 * Builds a simple minion for a type id, with stats for its level and a pooled light armature as
 * its skin. All the work is done in the constructor, and a missing part of the skin leaves the
 * minion without one instead of failing.
 */
#include "vodurozarorezi/hedgewick/stages/StandInMinion.h"

#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace vodurozarorezi::hedgewick::stages {

namespace {

std::shared_ptr<info::InfoBase> StatsOf(std::int32_t typeId, std::int32_t level) {
  std::shared_ptr<info::InfoBase> stats = upgrades::UpgradeManager::GetMonsterInfoAtLvl(
      static_cast<std::uint32_t>(typeId), static_cast<std::uint32_t>(level));
  // Default stats take the place of missing ones, so the base class gets an object and not null.
  return stats ? stats : std::make_shared<info::MonsterInfo>();
}

}  // namespace

StandInMinion::StandInMinion(std::string id, std::int32_t typeId, std::int32_t level,
                             isovellobject::IVellObjectStage* owner)
    : IsoVellObject(std::move(id), typeId, StatsOf(typeId, level), owner) {
  // This type is what makes the stage count it as a minion, for kills, drops and the end of the
  // waves.
  ObjectInfo->ObjectType = isovellobject::VellObjectType::MONSTER;
  ObjectInfo->ShowHealthBar = true;
  ObjectInfo->AutoAttack = true;
  if (!owner || !owner->MapFactory() || !owner->MapInfo()) return;
  auto name = assets::AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(typeId));
  if (!name) return;
  auto pooled =
      armature::ArmaturePooler::getInstance()->GetLightArmature(owner->MapFactory(), "Monsters/" + *name, POOL_TYPE);
  if (pooled) SetSkin(owner->MapInfo(), pooled);
}

}  // namespace vodurozarorezi::hedgewick::stages
