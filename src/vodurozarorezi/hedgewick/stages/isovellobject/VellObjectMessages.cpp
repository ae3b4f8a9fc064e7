// VellObjectMessages: filling and applying the attack and death records.
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectMessages.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using platform::display::Point;
using socketgamedata::SocketGameDataHitInfo;
using socketgamedata::SocketGameDataInfo;

// Pixels the feet keep from the grid's edges, so that rounding keeps them in the edge cell.
constexpr double GRID_INSET = 2;

bool Dropped(const std::string& why) {
  platform::core::Trace("objects: dropped a received record: " + why);
  return false;
}

std::shared_ptr<IsoVellObject> Live(IVellObjectStage& stage, const std::string& id) {
  if (id.empty()) return nullptr;
  auto object = stage.GetObjectById(id);
  return object && object->ObjectInfo ? object : nullptr;
}

}  // namespace

std::optional<Point> VellObjectMessages::OnGrid(Point point, const isoengine::IsoMapInfo& map) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  if (map.Column <= 0 || map.Row <= 0 || map.TileWidth <= 0 || !(map.TileAngle > 0)) return point;
  Point feet{point.x, point.y + map.TileHeight / 2.0};
  isoengine::IsoUtils::isoToCart(feet, map.TileAngle);
  const double width = map.Column * static_cast<double>(map.TileWidth);
  const double height = map.Row * static_cast<double>(map.TileWidth);
  Point inside{std::clamp(feet.x, GRID_INSET, width - GRID_INSET), std::clamp(feet.y, GRID_INSET, height - GRID_INSET)};
  if (inside == feet) return point;
  isoengine::IsoUtils::cartToIso(inside, map.TileAngle);
  return Point{inside.x, inside.y - map.TileHeight / 2.0};
}

void VellObjectMessages::FillAttackHits(SocketGameDataInfo& record, IsoVellObject& attacker) {
  const auto& current = attacker.Info->CurrentAttackProperties;
  if (!current) return;
  for (const auto& target : IsoVellObject::LiveTargets(*current)) {
    auto hit = std::make_shared<SocketGameDataHitInfo>();
    hit->TargetId = target->Id;
    auto& end = target->ObjectInfo->UnderAttackGoingPosition;
    if (end) hit->UnderAttackGoingPosition = std::make_shared<utils::AmfPoint>(*end);
    end.reset();
    record.TargetsHitInfo.push_back(std::move(hit));
  }
  record.AttackTypeId = current->AttackTypeId;
}

void VellObjectMessages::FillDeathKiller(SocketGameDataInfo& record, const IsoVellObject& object) {
  if (const auto killer = object.KilledBy()) {
    auto hit = std::make_shared<SocketGameDataHitInfo>();
    hit->TargetId = killer->Id;
    record.TargetsHitInfo.push_back(std::move(hit));
  }
  if (const auto& current = object.Info->CurrentAttackProperties) record.AttackTypeId = current->AttackTypeId;
}

bool VellObjectMessages::ApplyAttack(IVellObjectStage& stage, const SocketGameDataInfo& record) {
  const auto attacker = Live(stage, record.Id);
  if (!attacker) return Dropped("attack by " + record.Id + ", which is not on the map");
  const bool hero = attacker->ObjectInfo->ObjectType == VellObjectType::PLAYER;
  if (hero && attacker == stage.MainPlayer()) return Dropped("attack by this device's own hero " + record.Id);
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
    if (!target || std::find(seen.begin(), seen.end(), target.get()) != seen.end()) continue;
    seen.push_back(target.get());
    if (hit->UnderAttackGoingPosition && map)
      target->ObjectInfo->UnderAttackGoingPosition = OnGrid(hit->UnderAttackGoingPosition->ToPoint(), *map);
    targets.push_back(target);
  }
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
  if (object->ObjectInfo->ObjectType != VellObjectType::PLAYER && stage.IsHost())
    return Dropped("death of " + record.Id + ", which this device decides for");
  IsoVellObject::AttackPtr attack;
  if (!record.TargetsHitInfo.empty() && record.TargetsHitInfo.front())
    if (const auto killer = Live(stage, record.TargetsHitInfo.front()->TargetId))
      attack = killer->Info->CurrentAttackProperties;
  object->Death(attack, true, false);
  return true;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
