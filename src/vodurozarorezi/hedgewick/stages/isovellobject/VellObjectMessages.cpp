// VellObjectMessages: filling and applying the attack and death records.
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectMessages.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/info/ProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using platform::display::Point;
using socketgamedata::SocketGameDataHitInfo;
using socketgamedata::SocketGameDataInfo;

// Pixels the feet keep from the grid's edges, so that rounding keeps them in the edge cell.
constexpr double GRID_INSET = 2;

// The result is always false, so a caller can trace the reason and refuse the record in one return
// statement.
bool Dropped(const std::string& why) {
  platform::core::Trace("objects: dropped a received record: " + why);
  return false;
}

// An object that is still listed but has lost its ObjectInfo counts as absent, so callers may read
// ObjectInfo without a test of their own.
std::shared_ptr<IsoVellObject> Live(IVellObjectStage& stage, const std::string& id) {
  if (id.empty()) return nullptr;
  auto object = stage.GetObjectById(id);
  return object && object->ObjectInfo ? object : nullptr;
}

}  // namespace

// Moves the point to its feet, turns that into flat coordinates, clamps there, where the grid is a
// plain rectangle, and converts back.
std::optional<Point> VellObjectMessages::OnGrid(Point point, const isoengine::IsoMapInfo& map) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  // A map without usable measures has no grid to clamp to, so the point is returned unchanged.
  if (map.Column <= 0 || map.Row <= 0 || map.TileWidth <= 0 || !(map.TileAngle > 0)) return point;
  Point feet{point.x, point.y + map.TileHeight / 2.0};
  isoengine::IsoUtils::isoToCart(feet, map.TileAngle);
  const double width = map.Column * static_cast<double>(map.TileWidth);
  // The height also uses TileWidth, because tiles are square in flat coordinates. With 10 columns
  // of width 64 the grid is 640 wide, and a feet x of 650 becomes 638.
  const double height = map.Row * static_cast<double>(map.TileWidth);
  Point inside{std::clamp(feet.x, GRID_INSET, width - GRID_INSET), std::clamp(feet.y, GRID_INSET, height - GRID_INSET)};
  // A point already inside is returned as it came, which spares it the rounding of a conversion
  // there and back.
  if (inside == feet) return point;
  isoengine::IsoUtils::cartToIso(inside, map.TileAngle);
  return Point{inside.x, inside.y - map.TileHeight / 2.0};
}

namespace {

// The record gets its own points, so later movement of the object does not alter it. An absent
// point becomes null.
std::shared_ptr<utils::AmfPoint> Copy(const std::optional<Point>& p) {
  return p ? std::make_shared<utils::AmfPoint>(*p) : nullptr;
}

std::vector<std::shared_ptr<utils::AmfPoint>> Copy(const isoengine::IsoObject::Path& path) {
  std::vector<std::shared_ptr<utils::AmfPoint>> out;
  out.reserve(path.size());
  for (const auto& p : path) out.push_back(std::make_shared<utils::AmfPoint>(p));
  return out;
}

}  // namespace

std::shared_ptr<SocketGameDataInfo> VellObjectMessages::GetSocketDataInfoFromObject(IsoVellObject& object,
                                                                                    std::int32_t updateType) {
  using Type = socketgamedata::SocketGameDataType;
  std::shared_ptr<SocketGameDataInfo> record;
  // An object without ObjectInfo is treated as a player here, which leads to a plain record.
  const auto type = object.ObjectInfo ? object.ObjectInfo->ObjectType : VellObjectType::PLAYER;
  if (type == VellObjectType::PROJECTILE) {
    auto shot = std::make_shared<socketgamedata::SocketGameDataProjectileInfo>();
    // When Info is of another type, the record keeps its default flight values.
    if (const auto stats = std::dynamic_pointer_cast<info::ProjectileInfo>(object.Info)) {
      shot->MaximumDistance = stats->MaximumDistance;
      shot->Angle = stats->Angle;
    }
    record = shot;
  } else if (type == VellObjectType::DROP) {
    auto drop = std::make_shared<socketgamedata::SocketGameDataDropInfo>();
    if (const auto stats = std::dynamic_pointer_cast<info::DropInfo>(object.Info)) drop->Amount = stats->Amount;
    record = drop;
  } else {
    record = std::make_shared<SocketGameDataInfo>();
  }
  if (const auto owner = object.Owner()) record->OwnerId = owner->Id;
  record->Id = object.Id;
  record->AssetTypeId = object.assetTypeId;
  // The cast cuts the fraction off toward zero: 12.9 is sent as 12.
  record->x = static_cast<std::int32_t>(object.x);
  record->y = static_cast<std::int32_t>(object.y);
  if (const auto& path = object.MovePath()) record->MovePath = Copy(*path);
  record->DestinationFinalPath = Copy(object.DestinationFinalPath);
  record->DestinationCurrentTile = Copy(object.DestinationCurrentTile());
  record->DestinationCurrentPos = Copy(object.DestinationCurrentPos());
  record->DestinationCurrentUnchangedTile = Copy(object.DestinationCurrentUnchangedTile());
  // Converting NaN or infinity to an integer is undefined in C++, so such a level is left at the
  // record's default.
  if (object.Info && std::isfinite(object.Info->Level)) record->Level = static_cast<std::int32_t>(object.Info->Level);
  // A standing object's destination is the point it stands on.
  if (object.addTo.x == 0 && object.addTo.y == 0) {
    Point centre = object.PositionCenter;
    // AddTileHeightToPos marks objects whose centre lies half a tile height lower, and that half
    // is taken off again for the message.
    if (object.AddTileHeightToPos)
      if (auto* stage = object.Stage(); stage && stage->MapInfo()) centre.y -= stage->MapInfo()->TileHeight / 2.0;
    record->DestinationCurrentPos = std::make_shared<utils::AmfPoint>(centre);
  }
  // A monster that is not an ISpawnedMonster keeps the record's default indexes.
  if (type == VellObjectType::MONSTER)
    if (const auto* minion = dynamic_cast<const spawns::ISpawnedMonster*>(&object)) {
      record->SpawnSpotIndex = minion->SpawnSpotIndex();
      record->SpawnWaveIndex = minion->SpawnWaveIndex();
    }
  if (object.ObjectInfo) record->AttackInRange = object.ObjectInfo->AttackInRange;
  if (const auto followed = object.FollowingObject()) record->FollowId = followed->Id;
  // The attack and death parts below read Info, so a record for an object without it ends here.
  if (!object.Info) return record;
  if (updateType == Type::ATTACK_OBJECT || updateType == Type::PLAYER_TAKEOBJECT) FillAttackHits(*record, object);
  if (updateType == Type::DEATH_OBJECT) FillDeathKiller(*record, object);
  return record;
}

// Filling a record changes the targets: their end points are used up, so a second record for the
// same attack would carry none.
void VellObjectMessages::FillAttackHits(SocketGameDataInfo& record, IsoVellObject& attacker) {
  const auto& current = attacker.Info->CurrentAttackProperties;
  if (!current) return;
  for (const auto& target : IsoVellObject::LiveTargets(*current)) {
    auto hit = std::make_shared<SocketGameDataHitInfo>();
    hit->TargetId = target->Id;
    // This is a reference to the target's own field, so the reset below clears it there and an old
    // knock-back is not sent with a later hit.
    auto& end = target->ObjectInfo->UnderAttackGoingPosition;
    if (end) hit->UnderAttackGoingPosition = std::make_shared<utils::AmfPoint>(*end);
    end.reset();
    record.TargetsHitInfo.push_back(std::move(hit));
  }
  record.AttackTypeId = current->AttackTypeId;
}

// The type id is that of the dying object's own current attack, not the killer's. ApplyDeath does
// not read it and takes the attack from the killer instead.
void VellObjectMessages::FillDeathKiller(SocketGameDataInfo& record, const IsoVellObject& object) {
  if (const auto killer = object.KilledBy()) {
    auto hit = std::make_shared<SocketGameDataHitInfo>();
    hit->TargetId = killer->Id;
    record.TargetsHitInfo.push_back(std::move(hit));
  }
  if (const auto& current = object.Info->CurrentAttackProperties) record.AttackTypeId = current->AttackTypeId;
}

// The tests on the attacker and its attack come before the first change, so a dropped record
// leaves the objects as they were.
bool VellObjectMessages::ApplyAttack(IVellObjectStage& stage, const SocketGameDataInfo& record) {
  const auto attacker = Live(stage, record.Id);
  if (!attacker) return Dropped("attack by " + record.Id + ", which is not on the map");
  const bool hero = attacker->ObjectInfo->ObjectType == VellObjectType::PLAYER;
  // Each device decides for its own hero, so a record about that hero from the other side is
  // refused.
  if (hero && attacker == stage.MainPlayer()) return Dropped("attack by this device's own hero " + record.Id);
  // The host decides for everything but heroes and therefore takes no such attacks from the other
  // device.
  if (!hero && stage.IsHost()) return Dropped("attack by " + record.Id + ", which this device decides for");
  if (!attacker->Info->GetAttackPropertiesById(record.AttackTypeId))
    return Dropped(record.Id + " has no attack of type " + std::to_string(record.AttackTypeId));
  auto* map = stage.MapInfo();
  // No list names more targets than the map has objects.
  const std::size_t limit = map ? map->AllObjects().size() : 0;
  IsoVellObject::TargetList targets;
  std::vector<const IsoVellObject*> seen;
  for (std::size_t i = 0; i < record.TargetsHitInfo.size() && i < limit; ++i) {
    const auto& hit = record.TargetsHitInfo[i];
    const auto target = hit ? Live(stage, hit->TargetId) : nullptr;
    // A target named twice is taken once, so one attack can't hit it double. Unknown targets are
    // skipped without dropping the rest of the record.
    if (!target || std::find(seen.begin(), seen.end(), target.get()) != seen.end()) continue;
    seen.push_back(target.get());
    if (hit->UnderAttackGoingPosition && map)
      target->ObjectInfo->UnderAttackGoingPosition = OnGrid(hit->UnderAttackGoingPosition->ToPoint(), *map);
    targets.push_back(target);
  }
  // The projectile is placed before Attack runs, so the hit happens where the sender saw it. A
  // position that OnGrid rejects leaves it where it is.
  if (attacker->ObjectInfo->ObjectType == VellObjectType::PROJECTILE && map) {
    if (const auto at = OnGrid({static_cast<double>(record.x), static_cast<double>(record.y)}, *map)) {
      attacker->x = at->x;
      attacker->y = at->y;
    }
  }
  attacker->Attack(std::move(targets), record.AttackTypeId, true, false);
  return true;
}

bool VellObjectMessages::ApplyDeath(IVellObjectStage& stage, const SocketGameDataInfo& record) {
  const auto object = Live(stage, record.Id);
  if (!object) return Dropped("death of " + record.Id + ", which is not on the map");
  // Heroes pass this test on both devices; for other objects only the host's word counts.
  if (object->ObjectInfo->ObjectType != VellObjectType::PLAYER && stage.IsHost())
    return Dropped("death of " + record.Id + ", which this device decides for");
  IsoVellObject::AttackPtr attack;
  // The death still takes effect when no killer is named or the killer is gone here; the attack is
  // then null.
  if (!record.TargetsHitInfo.empty() && record.TargetsHitInfo.front())
    if (const auto killer = Live(stage, record.TargetsHitInfo.front()->TargetId))
      attack = killer->Info->CurrentAttackProperties;
  object->Death(attack, true, false);
  return true;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
