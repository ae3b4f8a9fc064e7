// IsoVellObject's targeting and following: the targeting pass, the follow stick, the follow rule
// with its follower limits, the attack triggers, following, stopping and the way back to the
// route.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/NumberConversion.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using isoengine::IsoUtils;
using platform::display::Point;

bool Listed(const std::vector<std::int32_t>& types, std::int32_t type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Only the first attack counts. An object with no attacks, or with an empty first slot, adds 0 to
// the sum that ScanCandidates forms for each pair.
double FirstHitRange(const info::InfoBase& info) {
  return info.AttackProperties.empty() || !info.AttackProperties.front() ? 0 : info.AttackProperties.front()->HitRange;
}

// Changes the front slot alone, so entries behind it stay. During a scan a single-target attack
// holds at most one entry, because RefreshObjectInRange empties the lists first.
void PutFirst(info::AttackInfo& attack, const std::shared_ptr<IsoVellObject>& target) {
  if (attack.ObjectToAttack.empty()) {
    attack.ObjectToAttack.push_back(target);
  } else {
    attack.ObjectToAttack.front() = target;
  }
}

// The iso point of a cell's top vertex.
Point TilePoint(Point cell, const isoengine::IsoMapInfo& map) {
  // The cell is a copy that both helpers rewrite in place: indices become flat coordinates, then
  // those become iso coordinates, so the order can't be swapped.
  IsoUtils::get2dFromTileIndices(cell, map.TileWidth);
  IsoUtils::cartToIso(cell, map.TileAngle);
  return cell;
}

}  // namespace

// Each side's AddPos is taken off first, so two objects with different offsets are still measured
// between their unshifted points.
double IsoVellObject::StraightDistance(const isoengine::IsoObject& other) const {
  return IsoUtils::PointDistanceFast({x - AddPos.x, y - AddPos.y},
                                     {other.x - other.AddPos.x, other.y - other.AddPos.y});
}

// Sets up what FollowStick, FollowRule and AttackTriggers read: the nearest target, the distances,
// the records and each attack's target list. A scan that finds nobody leaves nearestTarget on its
// earlier object while nearestTargetDist stays at NO_TARGET_DISTANCE. AttackTriggers can then
// still see that object as out of range and stop a running attack.
void IsoVellObject::RefreshObjectInRange(IVellObjectStage* s, bool force) {
  if (!ObjectInfo) return;
  nearestTargetDist = NO_TARGET_DISTANCE;
  NearestTargetDistFromCenter = NO_TARGET_DISTANCE;
  FollowingObjectDistance = NO_TARGET_DISTANCE;
  const auto& flags = *ObjectInfo;
  auto* map = s ? s->MapInfo() : nullptr;
  // AutoAttackOneTime keeps the scan from running, so the target list given for that one attack is
  // not wiped. Passing force scans regardless of the flags.
  if (((flags.CanAttack || flags.AutoAttack || flags.AutoFollow) && !flags.AutoAttackOneTime) || force) {
    // The scan only appends to these lists or replaces their front, so targets from the previous
    // pass would stay in them without this.
    for (const auto& attack : Info->AttackProperties)
      if (attack) attack->ObjectToAttack.clear();
    if (map) {
      ScanCandidates(*map);
    } else {
      targetRecords.clear();
    }
  } else {
    targetRecords.clear();
    // One shot: the current attack's first target, when it still has one.
    const auto& current = Info->CurrentAttackProperties;
    const auto first = current && !current->ObjectToAttack.empty() ? current->ObjectToAttack.front().lock() : nullptr;
    if (first && !ObjectGone(*first)) {
      nearestTarget = first;
      nearestTargetDist = StraightDistance(*first);
    } else {
      nearestTarget.Reset();
    }
  }
  // Without a centre the two measures are the same. With one, ScanCandidates has already gathered
  // the minimum from the centre.
  if (!center) NearestTargetDistFromCenter = nearestTargetDist;
}

void IsoVellObject::ScanCandidates(isoengine::IsoMapInfo& map) {
  const auto& flags = *ObjectInfo;
  auto& objects = map.AllObjects();
  // The count is taken once and the size is tested again on each turn: objects added meanwhile
  // wait for the next scan, and a list that shrinks is not read past its end.
  const std::size_t count = objects.size();
  UpdatePositionCenter(map);
  const double ownHitRange = FirstHitRange(*Info);
  // The last scan's records are written over in order; those left over are dropped.
  std::size_t used = 0;
  for (std::size_t i = 0; i < count && i < objects.size(); ++i) {
    const auto& entry = objects[i];
    auto* const found = IsoVellObject::Of(entry.get());
    if (!found || found == this || !found->ObjectInfo) continue;
    const auto& other = *found->ObjectInfo;
    // A type found in either list is enough, so the records also hold objects that may be attacked
    // but not followed. FollowRule and ObjectCanBeFollowed therefore test the follow list again.
    if (!other.IsActive ||
        !(Listed(flags.FollowObjectType, other.ObjectType) || Listed(flags.AttackObjectType, other.ObjectType)))
      continue;
    // A shared reference to the candidate only where one is kept: most records name it already.
    std::shared_ptr<IsoVellObject> held;
    const auto candidate = [&]() -> const std::shared_ptr<IsoVellObject>& {
      if (!held) held = std::shared_ptr<IsoVellObject>(entry, found);
      return held;
    };
    found->UpdatePositionCenter(map);
    const double hitRange = ownHitRange + FirstHitRange(*found->Info);
    const double d = IsoUtils::DistanceIsometric(*this, *found, false, hitRange);
    double dC = d;
    if (center) {
      // A centre on the object's own point (a trap's) gives the same measure.
      if (*center != Point{x, PositionCenter.y}) dC = IsoUtils::DistanceIsometric(*this, *found, true, hitRange);
      // This minimum may come from a different object than nearestTarget, which is chosen by the
      // distance from the object itself.
      NearestTargetDistFromCenter = std::min(NearestTargetDistFromCenter, dC);
    }
    // Grows only when this scan finds more candidates than the records left from the last one;
    // otherwise the old record is reused.
    if (used == targetRecords.size()) targetRecords.emplace_back();
    auto& record = targetRecords[used++];
    if (!record.Target.Names(entry)) record.Target = candidate();
    record.Distance = d;
    record.DistanceFromCenter = dC;
    // Stays at NO_TARGET_DISTANCE when the followed object is not among this scan's candidates.
    // FollowStick takes the value over as it is.
    if (followingObject.Names(entry)) FollowingObjectDistance = d;
    // The comparison is strict, so of two candidates at equal distance the one earlier in the
    // map's list wins.
    if (d < nearestTargetDist) {
      nearestTarget = candidate();
      nearestTargetDist = d;
    }
    for (const auto& attack : Info->AttackProperties) {
      if (!attack) continue;
      // A candidate's own OverwriteFollowDistance, when not 0, replaces the attack's range for
      // that candidate only.
      const double reach = other.OverwriteFollowDistance != 0 ? other.OverwriteFollowDistance : attack->AttackRange;
      if (d > reach) continue;
      if (attack->AttackMultipleTarget) {
        attack->ObjectToAttack.push_back(candidate());
      } else if (const auto nearest = nearestTarget.Get()) {
        // The nearest so far goes in, not the candidate at hand. With a range of 100 and
        // candidates at 80, 50 and 90, the front becomes the one at 80, then the one at 50, and
        // the third leaves it at 50.
        PutFirst(*attack, nearest);
      }
    }
  }
  targetRecords.resize(used);
}

// Puts the followed object back in place of the nearest one, so a newcomer that is slightly closer
// does not draw the follower away. It relies on the distance measured by the scan, so it has to
// come after RefreshObjectInRange.
void IsoVellObject::FollowStick() {
  const auto followed = followingObject.Get();
  if (!ObjectInfo->IsFollowing || !followed || !followed->ObjectInfo->IsActive) return;
  nearestTarget = followed;
  nearestTargetDist = FollowingObjectDistance;
  if (Info->CurrentAttackProperties) PutFirst(*Info->CurrentAttackProperties, followed);
  if (!center) NearestTargetDistFromCenter = nearestTargetDist;
}

// Tells how many of the object's follower places must stay free for the one it follows itself.
// There is no reserve when it follows nobody or follows this object, 0 when the two already follow
// each other, else 1. With MaxFollower 3 and NumOfFollower 2 one place is free: a reserve of 1
// refuses the newcomer (1 <= 1), a reserve of 0 lets it in.
std::optional<std::int32_t> IsoVellObject::Reserve(const IsoVellObject& object) const {
  const auto followed = object.FollowingObject();
  if (!followed || followed.get() == this) return std::nullopt;
  return followed->FollowingObject().get() == &object ? 0 : 1;
}

void IsoVellObject::FollowRule(IVellObjectStage& s, bool authority) {
  auto& flags = *ObjectInfo;
  if (!authority || !(flags.AutoFollow || flags.AutoFollowOneTime)) return;
  // The host decides for all kinds of object; the other device decides for players only.
  if (!s.IsHost() && flags.ObjectType != VellObjectType::PLAYER) return;
  const auto target = nearestTarget.Get();
  const double followDistance = Info->CurrentAttackProperties ? Info->CurrentAttackProperties->FollowDistance : 0;
  bool reach = false;
  if (target && Listed(flags.FollowObjectType, target->ObjectInfo->ObjectType)) {
    const double overwrite = target->ObjectInfo->OverwriteFollowDistance;
    // AutoFollowOneTime accepts the target at whatever distance. Otherwise the distance from the
    // centre is held against the target's own overwrite value or, when that is 0, against the
    // current attack's FollowDistance.
    reach =
        (overwrite == 0 ? NearestTargetDistFromCenter <= followDistance : NearestTargetDistFromCenter <= overwrite) ||
        flags.AutoFollowOneTime;
  }
  if (!reach) {
    // The second condition catches an object that has left its route without following anyone.
    // StopFollow sets IsPathMovingTowardFinalDestination when it resumes the route, so the next
    // pass does not stop and report again.
    if (flags.IsFollowing || (!IsPathMovingTowardFinalDestination && !DestinationFinalPath.empty())) {
      StopFollow();
      dispatchChange = true;
    }
    return;
  }
  auto& other = *target->ObjectInfo;
  const bool followed = followingObject.Is(target.get());
  const bool drop = flags.ObjectType == VellObjectType::DROP;
  // A full target turns newcomers away but keeps those already following it. Drops are exempt from
  // the limit.
  if (other.NumOfFollower >= other.MaxFollower && !followed && !drop) return;
  const auto reserve = Reserve(*target);
  if (reserve && other.MaxFollower - other.NumOfFollower <= *reserve && !followed && !drop) {
    // The target keeps its last places for the object it chases: follow the next one.
    if (targetRecords.size() >= 2) {
      // The scan leaves the records in map order. Sorting them makes the nearest one that still
      // has room the first to be accepted.
      std::stable_sort(targetRecords.begin(), targetRecords.end(),
                       [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
      for (const auto& record : targetRecords) {
        const auto candidate = record.Target.Get();
        if (!candidate || candidate == target || !ObjectCanBeFollowed(candidate, record.DistanceFromCenter)) continue;
        FollowObject(candidate, record.Distance);
        dispatchChange = true;
        return;
      }
    }
    StopFollow();
    dispatchChange = true;
    return;
  }
  const auto& aimed = DestinationCurrentPos();
  // Small shifts of up to 2 on each axis are ignored. With the aim at (100, 100), a target at
  // (102, 100) has not moved, one at (103, 100) has.
  const bool moved = !aimed || std::fabs(target->x - aimed->x) > 2 || std::fabs(target->y - aimed->y) > 2;
  // Following again at every pass would rebuild the same walk, so an unmoved target is left alone
  // unless forceRefreshFollow asks for it.
  if (followed && !moved && !forceRefreshFollow) return;
  // This must be read before FollowObject sets a new destination. A repeated aim sets
  // sameSpotRefollow, which makes AttackTriggers withdraw the follow message instead of adding a
  // change message.
  if (DestinationCurrentPos() && *DestinationCurrentPos() == latestFollowPos) {
    sameSpotRefollow = true;
  } else if (DestinationCurrentPos()) {
    latestFollowPos = *DestinationCurrentPos();
  }
  FollowObject(target, nearestTargetDist);
  dispatchFollowChange = true;
}

// Applies FollowRule's type, distance and place tests to one alternative candidate, without the
// exemption for drops. FollowRule passes the distance from the centre here, but gives FollowObject
// the distance from the object itself.
bool IsoVellObject::ObjectCanBeFollowed(const std::shared_ptr<IsoVellObject>& object, double dist) {
  if (!ObjectInfo || !object || ObjectGone(*object)) return false;
  const auto& flags = *ObjectInfo;
  const auto& other = *object->ObjectInfo;
  if (!Listed(flags.FollowObjectType, other.ObjectType)) return false;
  const double followDistance = Info->CurrentAttackProperties ? Info->CurrentAttackProperties->FollowDistance : 0;
  const double reach = other.OverwriteFollowDistance != 0 ? other.OverwriteFollowDistance : followDistance;
  if (!(dist <= reach || flags.AutoFollowOneTime)) return false;
  if (other.NumOfFollower >= other.MaxFollower) return false;
  const auto reserve = Reserve(*object);
  return !(reserve && other.MaxFollower - other.NumOfFollower <= *reserve);
}

void IsoVellObject::AttackTriggers(bool authority) {
  const auto target = nearestTarget.Get();
  if (!target) return;
  auto& flags = *ObjectInfo;
  // A value other than 0 replaces the attacks' own trigger distance and also switches the measure
  // to the distance from the centre.
  const double overwrite = target->ObjectInfo->OverwriteAttackDistance;
  // By index: an attack may end in a death whose report changes what the object holds.
  for (std::size_t i = 0; ObjectInfo && i < Info->AttackProperties.size(); ++i) {
    // The shared pointer is copied, so the attack stays alive for the rest of this turn even if
    // the list changes during Attack.
    const auto attack = Info->AttackProperties[i];
    if (!attack) continue;
    const bool triggered =
        overwrite == 0 ? nearestTargetDist <= attack->TriggerAttackDistance : NearestTargetDistFromCenter <= overwrite;
    if (triggered) {
      // When several attacks trigger in one pass, the last of them remains the current one.
      Info->CurrentAttackProperties = attack;
      // A follower that has come close enough stops walking, but only if it is in motion or still
      // has a path, so one already standing reports nothing.
      if (flags.IsFollowing && nearestTargetDist < NearestTriggerAttackDistance && (Moving() || MovePath())) {
        ResetDirection();
        if (sameSpotRefollow) {
          dispatchFollowChange = false;
        } else {
          dispatchChange = true;
        }
      }
      if (authority && !attack->IsAttacking) {
        if (flags.AutoAttack || flags.AutoAttackOneTime) {
          Attack(attack->ObjectToAttack, attack->AttackTypeId);
        } else {
          // Without an automatic attack only the flag is raised, and a change is reported just on
          // the step from out of range to in range, not on each pass.
          const bool wasInRange = flags.AttackInRange;
          AttackInRange(true);
          if (!wasInRange && DispatchOnAttackRange) dispatchChange = true;
        }
      }
    }
    // ObjectInfo is tested again because the attack above may have ended this object.
    if (ObjectInfo && nearestTargetDist > attack->TriggerAttackDistance && attack->IsAttacking && authority) {
      StopAttack(attack);
      AttackInRange(false);
      dispatchChange = true;
    }
  }
}

void IsoVellObject::AttackInRange(bool value) {
  if (ObjectInfo) ObjectInfo->AttackInRange = value;
}

// Moves this object's place in the follower counts from the old target to the new one, then aims
// the walk. Following the same object again leaves the counts alone, so it can be called
// repeatedly to refresh the aim.
void IsoVellObject::FollowObject(const std::shared_ptr<IsoVellObject>& object, double dist) {
  if (!ObjectInfo || !object || ObjectGone(*object)) return;
  ObjectInfo->IsFollowing = true;
  IsPathMovingTowardFinalDestination = false;
  const auto previous = followingObject.Get();
  if (!previous) {
    // A path left from earlier walking would make the MovePath test below skip the straight walk.
    SetMovePath(std::nullopt);
    ++object->ObjectInfo->NumOfFollower;
  } else if (previous != object) {
    previous->ObjectInfo->NumOfFollower = std::max(0, previous->ObjectInfo->NumOfFollower - 1);
    ++object->ObjectInfo->NumOfFollower;
  }
  // A dist of -1 asks for the distance to be measured here.
  if (dist == -1) dist = StraightDistance(*object);
  followingObject = object;
  SetDestination({object->x, object->y}, object->TilePos);
  if (!MovePath()) {
    // Speed() works as time per unit of distance, so a larger value means a slower walk. With a
    // dist of 200, a speed of 0.5 and a gap of 200 in x, numOfTime is 100 and addTo.x is 200 / 100
    // * 1.1 = 2.2.
    numOfTime = platform::core::ToInt32(dist * Speed());
    // A target on the same spot gives 0 and would lead to a division by zero below.
    if (numOfTime <= 0) {
      ResetDirection();
    } else {
      const Point to{object->x - object->AddPos.x, object->y - object->AddPos.y};
      const Point from{x - AddPos.x, y - AddPos.y};
      // A tenth beyond the aim: the walk ends when its time is used up.
      addTo = {(to.x - from.x) / numOfTime * 1.1, (to.y - from.y) / numOfTime * 1.1};
    }
  }
  forceRefreshFollow = false;
}

// Gives the follower place back, ends a one-time follow order as well, and resumes the route if
// there is one. The count never drops below 0.
void IsoVellObject::StopFollow() {
  if (!ObjectInfo) return;
  if (const auto followed = followingObject.Get())
    followed->ObjectInfo->NumOfFollower = std::max(0, followed->ObjectInfo->NumOfFollower - 1);
  ObjectInfo->IsFollowing = false;
  ObjectInfo->AutoFollowOneTime = false;
  followingObject.Reset();
  // Only an object that is off its route is sent back, so a second call does not restart the walk.
  if (!IsPathMovingTowardFinalDestination && !DestinationFinalPath.empty()) {
    GetNextDestinationTile(stage);
    IsPathMovingTowardFinalDestination = true;
  }
}

// Picks the route tile to walk to from wherever the chase ended. Without a map, an isometric view
// or a route it changes nothing.
void IsoVellObject::GetNextDestinationTile(IVellObjectStage* s) {
  auto* map = s ? s->MapInfo() : nullptr;
  if (!map || !s->IsometricView() || DestinationFinalPath.empty()) return;
  const Point p{x - AddPos.x, y - AddPos.y};
  const auto last = static_cast<std::int32_t>(DestinationFinalPath.size()) - 1;
  if (IsoUtils::PointDistanceFast(p, s->HousePosition()) <
      IsoUtils::PointDistanceFast(p, TilePoint(DestinationFinalPath.back(), *map))) {
    // Near the house it walks there as if from the route's last tile, so that its arrival there
    // ends the route instead of sending it back along it.
    DestinationFinalPathIndex = last;
    MoveToTile(*map, s->HouseTile());
    return;
  }
  std::int32_t chosen = 0;
  double best = std::numeric_limits<double>::infinity();
  for (std::int32_t i = 0; i <= last; ++i) {
    const Point here = TilePoint(DestinationFinalPath[static_cast<std::size_t>(i)], *map);
    const double d = IsoUtils::PointDistanceFast(p, here);
    // The strict test keeps the earlier tile when two are equally near.
    if (!(d < best)) continue;
    best = d;
    chosen = i;
    // The last tile has no next one. For tiles at 0 and 100 on a line and an object at 40, tile 0
    // is nearest, but 60 to the next is less than the 100 between them, so the object walks on to
    // tile 1 rather than back.
    if (i < last) {
      const Point next = TilePoint(DestinationFinalPath[static_cast<std::size_t>(i + 1)], *map);
      // Nearer to the next tile than this tile is: this one is behind it already.
      if (IsoUtils::PointDistanceFast(p, next) < IsoUtils::PointDistanceFast(here, next)) chosen = i + 1;
    }
  }
  DestinationFinalPathIndex = chosen;
  MoveToTile(*map, DestinationFinalPath[static_cast<std::size_t>(chosen)]);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
