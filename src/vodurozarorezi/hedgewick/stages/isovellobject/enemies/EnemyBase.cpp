// EnemyBase: stats, sounds, the settings every minion shares, its kind's numbers and the skin.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"

#include <stdexcept>

#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoSoundInfo.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

using isoengine::IsoLayerName;

// Turns a type id and a level into a minion in two stages. The constructor finds the stats record
// and the kind's row, builds the sound lists and sets the few values the skin needs early. Build
// then sets the shared flags, takes the armature from the pool, passes it to SetSkin and lays the
// kind's numbers over the result. Both lookups throw std::logic_error instead of returning null,
// so the code after them uses the row and the record without a check.
const MinionKind& KindOf(std::int32_t typeId) {
  const auto* kind = MinionKinds::Find(typeId);
  if (!kind) throw std::logic_error("EnemyBase: " + std::to_string(typeId) + " is no minion kind");
  return *kind;
}

// Levels below 1 are raised to 1 before the cast to unsigned, so -1 asks for level 1 and not for
// 4294967295. Only the lookup is clamped: monsterLvl keeps the level as passed.
std::shared_ptr<info::MonsterInfo> StatsOf(std::int32_t typeId, std::int32_t lvl) {
  auto stats = upgrades::UpgradeManager::GetMonsterInfoAtLvl(static_cast<std::uint32_t>(typeId),
                                                             static_cast<std::uint32_t>(std::max(lvl, 1)));
  if (!stats) throw std::logic_error("EnemyBase: the game tables have no minion " + std::to_string(typeId));
  return stats;
}

IsoVellObject::SoundList Sounds(const std::string& id, const std::vector<KindSound>& sounds) {
  IsoVellObject::SoundList list;
  for (const auto& sound : sounds) list.emplace_back(id + sound.suffix, sound.path);
  return list;
}

}  // namespace

// StatsOf runs for the base initializer, before kind is bound. The downcast of Info is unchecked
// and relies on the record being the MonsterInfo passed to the base here. The body must read Id,
// because id has been moved from.
EnemyBase::EnemyBase(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage)
    : IsoVellObject(std::move(id), typeId, StatsOf(typeId, lvl), stage),
      kind(KindOf(typeId)),
      monsterLvl(lvl),
      monsterInfo(std::static_pointer_cast<info::MonsterInfo>(Info)) {
  movementSoundType = kind.soundStyle;
  movementSound = Sounds(Id, kind.movementSounds);
  movementEndSound = Sounds(Id, kind.landingSounds);
  attackSound = Sounds(Id, kind.attackSounds);
  randomSound = Sounds(Id, kind.voices);
  // What the skin must already see: the depth box of the diagonal facings, the hop timing.
  if (kind.extents && kind.extents->size() == 4) {
    // The order is min x, max x, min y, max y. A list of another length is passed over, which
    // keeps these indexes in range.
    const auto& e = *kind.extents;
    SetStartExtents(e[0], e[1], e[2], e[3]);
  }
  if (kind.walkPlayTime && kind.walkTimeBeforeSkin) AnimationPlayTime = *kind.walkPlayTime;
}

// On the early return soundListOnly stays true. Call it once per object: the type lists are
// appended to and the sound distance is multiplied, so a second call would double the entries and
// apply the factor again.
void EnemyBase::Build() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (!ObjectInfo || !map || stage->MapChanging()) return;
  soundListOnly = false;
  ApplyBaseSettings(*map);
  Init();
  // The walkers' layer is the default; ApplyKindSettings replaces it for kinds that fly.
  CollisionLayerInfo = map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER);
  if (const auto factory = stage->MapFactory()) {
    auto skin = armature::ArmaturePooler::getInstance()->GetLightArmature(factory, ARMATURE_PREFIX + kind.name,
                                                                          POOL_TYPE, kind.cache);
    SetSkin(map, std::move(skin));
  }
  // Comes last because it overrides values set above, such as AutoAttack, the follow list and the
  // collision layer. It also runs when there is no map factory and so no skin.
  ApplyKindSettings(*map);
}

void EnemyBase::ApplyBaseSettings(isoengine::IsoMapInfo&) {
  auto& flags = *ObjectInfo;
  flags.ObjectType = VellObjectType::MONSTER;
  flags.AutoFollow = true;
  flags.AutoAttack = true;
  flags.ShowHealthBar = true;
  for (const auto type :
       {VellObjectType::PLAYER, VellObjectType::TRAP_CANBEATTACKED, VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW}) {
    flags.AttackObjectType.push_back(type);
    flags.FollowObjectType.push_back(type);
  }
  createCollision = false;
}

void EnemyBase::ApplyKindSettings(isoengine::IsoMapInfo& map) {
  auto& flags = *ObjectInfo;
  PauseBetweenAnimation = kind.hopPause;
  flags.HealthBarOffset.y = kind.barOffsetY;
  flags.CanMoveOnAttack = kind.canMoveOnAttack;
  // Replaces the three followed types with one; the attack list keeps all three, so such a kind
  // still attacks heroes.
  if (kind.followsTrapsOnly) flags.FollowObjectType = {VellObjectType::TRAP_CANBEATTACKED};
  flags.StopArmatureOnStopMoving = kind.stopArmatureOnStopMoving;
  flags.AutoAttack = kind.autoAttack;
  if (const auto& first = Info->AttackProperties.empty() ? nullptr : Info->AttackProperties.front()) {
    if (kind.firstHitRange) first->HitRange = *kind.firstHitRange;
    // One number sets both values: a reach of 200 makes the attack trigger at 200 and reach 200.
    if (kind.firstReach) first->AttackRange = first->TriggerAttackDistance = *kind.firstReach;
    if (kind.firstAttackHitsAll) first->AttackMultipleTarget = true;
  }
  if (kind.projectileId != 0) projectileId = kind.projectileId;
  if (kind.flies) CollisionLayerInfo = map.GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_FLYING_MONSTER);
  if (kind.walkPlayTime && !kind.walkTimeBeforeSkin) AnimationPlayTime = *kind.walkPlayTime;
  if (kind.maxSoundVolume) maxSoundVolume = *kind.maxSoundVolume;
  maxSoundDistance *= kind.soundDistanceFactor;
}

void EnemyBase::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                        bool cache) {
  // The parameter is moved from here, so the code below reads the armature back through
  // ObjectArmature().
  IsoVellObject::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (!ObjectInfo || !mapInfo) return;
  // A tile 110 px wide gives a bar of about 100 px.
  ObjectInfo->HealthBarWidth = mapInfo->TileWidth / BAR_WIDTH_DIVISOR;
  if (const auto& skin = ObjectArmature()) {
    skin->Display()->scaleX = skin->Display()->scaleY = kind.scale;
    if (kind.cache && !skin->GetAnimationCache())
      skin->EnableAnimationCache(armature::ArmaturePooler::CACHE_FRAME_RATE);
  }
  PlaceOverObject(mapInfo);
}

void EnemyBase::Dispose() {
  monsterInfo.reset();
  IsoVellObject::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
