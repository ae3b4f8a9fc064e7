// StageGameData: the stage's router of received in-stage messages and its senders.
#include "vodurozarorezi/hedgewick/stages/StageGameData.h"

#include <cmath>

#include "platform/core/Trace.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IProjectile.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectMessages.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/stages/player/PlayerMessages.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnOrigin.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnParams.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::hedgewick::stages {
namespace {

using isovellobject::IsoVellObject;
using isovellobject::VellObjectMessages;
using isovellobject::VellObjectType;
using multiplayer::MultiplayerSettings;
using platform::codec::AmfValue;
using platform::display::Point;
using socketgamedata::SocketGameData;
using socketgamedata::SocketGameDataInfo;
using Type = socketgamedata::SocketGameDataType;

// A missing point stays distinguishable from a real point at (0, 0).
std::optional<Point> PointOf(const std::shared_ptr<utils::AmfPoint>& p) {
  if (!p) return std::nullopt;
  return p->ToPoint();
}

// Keeps the order of the points and skips null entries, so the path may be shorter than the list.
isoengine::IsoObject::Path PathOf(const std::vector<std::shared_ptr<utils::AmfPoint>>& points) {
  isoengine::IsoObject::Path path;
  for (const auto& p : points)
    if (p) path.push_back(p->ToPoint());
  return path;
}

}  // namespace

// Detaches from the manager, which would otherwise keep a pointer to a destroyed object.
StageGameData::~StageGameData() { Connect(nullptr); }

// The old manager is cleared only if it still points here, so a stage that has since taken it over
// is not disconnected. Connecting the same manager again clears and then sets it; null just
// detaches.
void StageGameData::Connect(multiplayer::SocketGameDataManager* value) {
  if (manager && manager->Stage() == this) manager->SetStage(nullptr);
  manager = value;
  if (manager) manager->SetStage(this);
}

// Every sender passes through this check, directly or by way of Send, so in a game played alone
// they do nothing. Code after it may use the manager without a null test.
bool StageGameData::Sending() const { return manager && MultiplayerSettings::OnlineGame; }

// A non-null result is guaranteed to have its ObjectInfo, which is why callers read it without a
// further check. An empty id finds nothing.
StageGameData::ObjectPtr StageGameData::Live(const std::string& id) const {
  if (id.empty()) return nullptr;
  auto object = stage.GetObjectById(id);
  return object && object->ObjectInfo ? object : nullptr;
}

// --- senders ---

void StageGameData::Send(std::int32_t type, const ObjectPtr& object, std::int32_t updateType) {
  // The type goes out on the message, where the receiver's router reads it, while updateType goes
  // into the record built from the object's present state. Changes made to the object after this
  // call are not in the message.
  if (!Sending() || !object || !object->ObjectInfo) return;
  manager->Send(type, {AmfValue(VellObjectMessages::GetSocketDataInfoFromObject(*object, updateType))});
}

// With onlyHost a guest stays silent, so callers can ask for the dispatch on both devices and only
// the deciding one sends it. Attack and death follow the same rule.
void StageGameData::DispatchObjectChange(const ObjectPtr& object, bool onlyHost) {
  if (onlyHost && !stage.IsHost()) return;
  Send(Type::UPDATE_OBJECT, object, Type::UPDATE_OBJECT);
}

void StageGameData::DispatchAttack(const ObjectPtr& object, bool onlyHost) {
  if (onlyHost && !stage.IsHost()) return;
  Send(Type::ATTACK_OBJECT, object, Type::ATTACK_OBJECT);
}

void StageGameData::DispatchDeath(const ObjectPtr& object, bool onlyHost) {
  if (onlyHost && !stage.IsHost()) return;
  Send(Type::DEATH_OBJECT, object, Type::DEATH_OBJECT);
}

// Only the host reports arrivals, because the receiver takes house health for each one in
// ApplyArrival.
void StageGameData::DispatchArrival(const ObjectPtr& object) {
  if (!stage.IsHost()) return;
  Send(Type::ARRIVED_OBJECT, object, Type::ARRIVED_OBJECT);
}

void StageGameData::DispatchAddTrap(const ObjectPtr& hero) { Send(Type::PLAYER_ADDTRAP, hero, Type::PLAYER_ADDTRAP); }

// The record is built as REVIVE_OBJECT whatever the message type, so the receiver must tell the
// phases of a revive apart by the message. FollowId is replaced even by an empty id.
void StageGameData::DispatchRevive(const ObjectPtr& object, std::int32_t messageType, const std::string& followId) {
  if (!Sending() || !object || !object->ObjectInfo) return;
  auto record = VellObjectMessages::GetSocketDataInfoFromObject(*object, Type::REVIVE_OBJECT);
  record->FollowId = followId;
  manager->Send(messageType, {AmfValue(record)});
}

// The host alone decides who takes a drop; the receiver replays it in ApplyTakeObject.
void StageGameData::DispatchTakeObject(const ObjectPtr& drop) {
  if (!stage.IsHost()) return;
  Send(Type::PLAYER_TAKEOBJECT, drop, Type::PLAYER_TAKEOBJECT);
}

void StageGameData::SendSpawnerState() {
  if (Sending()) manager->SendSpawnwer();
}

void StageGameData::SendPing(double tileX, double tileY) {
  if (Sending()) manager->SendPing(tileX, tileY, Type::PING_HELPME);
}

// Makes the other device run SpawnFinished, so only the host may send it.
void StageGameData::SpawnerFinish() {
  if (Sending() && stage.IsHost()) manager->SpawnerFinish();
}

void StageGameData::SendScore() {
  if (Sending()) manager->SendScore();
}

// --- applying an object state ---

void StageGameData::UpdateObjectFromSocket(const SocketGameDataInfo& info) {
  // Brings one object in line with a received record: creates it if it is unknown here, corrects
  // its position, then takes over destination, followed object, path and attack state in that
  // order. Without a view and a map there is nothing to place it on, and the record is dropped.
  auto* view = stage.IsometricView();
  auto* map = stage.MapInfo();
  if (!view || !map || !view->Map()) return;
  auto object = Live(info.Id);
  // A hero who is down here ignores movement states, so a late record cannot set him walking
  // again.
  if (object && object->ObjectInfo->ObjectType == VellObjectType::PLAYER && !object->ObjectInfo->IsActive) return;
  const Point at{static_cast<double>(info.x), static_cast<double>(info.y)};
  if (!object) {
    // A record may arrive after its object was removed here; without this check it would bring the
    // object back.
    if (stage.WasRemoved(info.Id)) return;
    // The level is raised to at least 1, so a record with level 0 creates a level 1 object.
    object = stage.CreateObject(info.Id, info.AssetTypeId, std::max(1, info.Level));
    if (!object || !object->ObjectInfo) return;
    const auto placed = VellObjectMessages::OnGrid(at, *map).value_or(at);
    object->x = placed.x;
    object->y = placed.y;
    stage.AddObject(object);
    // The owner is set only if it is live here; otherwise the new object stays without one.
    if (const auto owner = Live(info.OwnerId)) object->SetOwner(owner);
    if (auto trap = std::dynamic_pointer_cast<isovellobject::traps::TrapBase>(object)) trap->TrapReady();
    if (auto origin = std::dynamic_pointer_cast<spawns::SpawnOrigin>(object)) {
      spawns::SpawnParams params;
      params.SpawnSpotIndex = info.SpawnSpotIndex;
      params.SpawnWaveIndex = info.SpawnWaveIndex;
      origin->SetSpawnOrigin(params);
    }
    // Flight data is taken only when both numbers are finite, since a NaN or infinity would spread
    // into every position computed from it.
    if (auto* shot = dynamic_cast<isovellobject::IProjectile*>(object.get()))
      if (const auto* flight = dynamic_cast<const socketgamedata::SocketGameDataProjectileInfo*>(&info))
        if (std::isfinite(flight->MaximumDistance) && std::isfinite(flight->Angle))
          shot->SetProjectileInfo(flight->MaximumDistance, flight->Angle);
    // The amount comes from this device's own table, never from the peer.
    if (auto drop = std::dynamic_pointer_cast<drops::DropBase>(object))
      drop->SetAmount(drops::DropBase::AmountForKill(info.AssetTypeId, stage.LastKillExperience()));
  }
  // The drift is measured on each axis separately, not as a straight line. Up to CORRECT_DISTANCE
  // it is left alone to avoid jitter; beyond that the object glides, and past JUMP_DISTANCE on
  // either axis it is put there at once. An object being moved by an attack is not corrected, as
  // that would fight the movement.
  const double dx = std::abs(object->x - at.x), dy = std::abs(object->y - at.y);
  if ((dx > CORRECT_DISTANCE || dy > CORRECT_DISTANCE) && !object->ObjectInfo->IsUnderAttackMoving) {
    const auto target = VellObjectMessages::OnGrid(at, *map).value_or(at);
    auto* juggler = platform::tween::Juggler::getInstance();
    // Without a juggler no tween can run, so even a small drift is corrected by a jump.
    if (dx <= JUMP_DISTANCE && dy <= JUMP_DISTANCE && juggler) {
      platform::tween::TweenDisplay(*juggler, object, GLIDE_S)->MoveTo(target.x, target.y);
    } else {
      object->x = target.x;
      object->y = target.y;
    }
  }
  // Replaced even by an empty path, so a destination the sender has given up does not linger here.
  object->DestinationFinalPath = PathOf(info.DestinationFinalPath);
  object->ReplicateDestination(PointOf(info.DestinationCurrentUnchangedTile), PointOf(info.DestinationCurrentPos),
                               PointOf(info.DestinationCurrentTile));
  // FollowObject is called only when the followed object differs, so repeated records do not
  // restart the pursuit. An id not live here, or the object's own, changes nothing.
  if (!info.FollowId.empty()) {
    const auto followed = Live(info.FollowId);
    if (followed && followed != object && object->FollowingObject() != followed) object->FollowObject(followed, -1);
    object->RefreshObjectInRange(&stage);
  } else if (object->FollowingObject()) {
    // An empty FollowId means the sender follows nobody, so the pursuit ends here too and its
    // stored distance is reset.
    object->StopFollow();
    object->ObjectInfo->IsFollowing = false;
    object->FollowingObjectDistance = IsoVellObject::NO_TARGET_DISTANCE;
  }
  // A full path wins over a bare destination. While following, the destination is used only if it
  // is more than 2 away on some axis: from (100, 100) a target of (101, 100) is ignored, one of
  // (103, 100) starts a walk. Without following, any destination starts one.
  if (!info.MovePath.empty()) {
    object->SetMovePath(PathOf(info.MovePath));
  } else if (info.DestinationCurrentPos) {
    const Point to = info.DestinationCurrentPos->ToPoint();
    if (info.FollowId.empty() || std::abs(object->x - to.x) > 2 || std::abs(object->y - to.y) > 2)
      object->MoveToXY(*map, to);
  }
  object->AttackInRange(info.AttackInRange);
}

// --- the router ---

void StageGameData::Apply(const SocketGameData& message) {
  // Called only by the cases that carry object records. Entries of another type are left out, so
  // the loops below can dereference each result.
  auto records = [&] {
    std::vector<std::shared_ptr<SocketGameDataInfo>> out;
    for (const auto& v : message.GameDataInfo)
      if (auto r = v.As<SocketGameDataInfo>()) out.push_back(std::move(r));
    return out;
  };
  switch (message.DataTypeId) {
    case Type::PLAYER_SPAWNER_FINISH: stage.SpawnFinished(); return;
    case Type::UPDATE_OBJECT:
      for (const auto& r : records()) UpdateObjectFromSocket(*r);
      return;
    case Type::UPDATE_OBJECT_FROM_REQUEST: ApplyRefresh(message); return;
    case Type::ATTACK_OBJECT:
      for (const auto& r : records()) VellObjectMessages::ApplyAttack(stage, *r);
      return;
    case Type::DEATH_OBJECT:
      for (const auto& r : records()) VellObjectMessages::ApplyDeath(stage, *r);
      return;
    case Type::ARRIVED_OBJECT:
      for (const auto& r : records()) ApplyArrival(*r);
      return;
    case Type::PLAYER_ADDTRAP:
      // Only heroes play this animation; an id of another kind of object, or one not live here, is
      // skipped.
      for (const auto& r : records())
        if (auto hero = std::dynamic_pointer_cast<player::Player>(Live(r->Id))) hero->AddTrapAnim();
      return;
    case Type::PLAYER_TAKEOBJECT:
      for (const auto& r : records()) ApplyTakeObject(*r);
      return;
    // The three phases share one handler, which gets the message type to tell them apart.
    case Type::REVIVE_OBJECT:
    case Type::REVIVE_STARTED:
    case Type::REVIVE_ENDED:
      for (const auto& r : records()) player::PlayerMessages::ApplyRevive(stage, message.DataTypeId, *r);
      return;
    case Type::PLAYER_ENDSTAGE: ApplyScore(message); return;
    case Type::PLAYER_RETRY: ApplyRetry(message); return;
    case Type::PLAYER_LEAVEGAME: stage.OtherPlayerQuitted(); return;
    case Type::UPDATE_SPAWNER:
      if (auto state = message.GameDataInfo.front().As<socketgamedata::SocketGameDataSpawnerInfo>()) {
        // The spawner takes the new state before the minimap is redrawn, so the map shows the new
        // state and not the previous one.
        if (auto* spawner = stage.Spawner()) spawner->UpdateFromSocket(*state);
        if (auto hud = stage.Hud(); hud && hud->Minimap()) hud->Minimap()->Update(true);
      }
      return;
    case Type::PING_HELPME:
      // Beacons sit on whole tiles, so the fraction is cut: 12.7 becomes 12.
      if (auto tile = message.GameDataInfo.front().As<utils::AmfPoint>())
        if (auto hud = stage.Hud(); hud && hud->Minimap())
          hud->Minimap()->AddBeacon({static_cast<std::int32_t>(tile->x), static_cast<std::int32_t>(tile->y)});
      return;
    // Unknown types are ignored without touching the match.
    default: return;
  }
}

// Replaces this device's picture of the map with the received list in two steps: objects missing
// from the list are removed, then the listed ones are created or updated. Heroes are never removed
// here, and the local hero is not updated either, since this device steers him.
void StageGameData::ApplyRefresh(const SocketGameData& message) {
  std::set<std::string> listed;
  for (const auto& v : message.GameDataInfo)
    if (auto r = v.As<SocketGameDataInfo>()) listed.insert(r->Id);
  const auto main = stage.MainPlayer();
  if (auto* map = stage.MapInfo()) {
    // Iterates over a copy, because RemoveObject changes the map's list.
    for (const auto& object : std::vector(map->AllObjects())) {
      auto vell = std::dynamic_pointer_cast<IsoVellObject>(object);
      if (!vell || !vell->ObjectInfo || vell == main || listed.count(vell->Id)) continue;
      // What this device made after it asked stays: the host could not have known it.
      if (refreshAsked && !beforeRefresh.count(vell->Id)) continue;
      if (vell->ObjectInfo->ObjectType == VellObjectType::PLAYER) continue;
      stage.RemoveObject(vell);
    }
  }
  // The snapshot serves one reply. A refresh that comes without a new request gives no such
  // protection to unlisted objects.
  refreshAsked = false;
  beforeRefresh.clear();
  for (const auto& v : message.GameDataInfo)
    if (auto r = v.As<SocketGameDataInfo>(); r && (!main || r->Id != main->Id)) UpdateObjectFromSocket(*r);
}

void StageGameData::ApplyArrival(const SocketGameDataInfo& record) {
  const auto object = Live(record.Id);
  // An object that already arrived, died or stopped costs the house nothing.
  if (!object || !object->ObjectInfo->IsActive) return;
  // The cost is read before FinishDestination acts on the object, and is 1 for an object without
  // Info. A minion with HitOnHouse 3 takes a house at 20 to 17.
  const double hit = object->Info ? object->Info->HitOnHouse : 1;
  object->FinishDestination();
  stage.UpdateHouseHealth(stage.Tally().StageHealth - hit);
}

// The record describes the drop, and its first hit target names the hero who takes it. Both must
// be live here and of the right kind, and an inactive drop is not taken.
void StageGameData::ApplyTakeObject(const SocketGameDataInfo& record) {
  const auto drop = std::dynamic_pointer_cast<drops::DropBase>(Live(record.Id));
  const auto hero = std::dynamic_pointer_cast<player::Player>(Live(record.TargetsHitInfo.front()->TargetId));
  if (!drop || !hero || !drop->ObjectInfo->IsActive) return;
  hero->TakeDrop(drop);
}

void StageGameData::ApplyScore(const SocketGameData& message) {
  const auto score = message.GameDataInfo.front().As<interfaces::panels::enstagepanel::PlayerScoreInfo>();
  if (auto player = MultiplayerSettings::GetPlayerInfo(score->UsrInfo->Id)) player->PlayerScore = score;
  // Asked after the score is stored, as this one may be the last the end panel is waiting for.
  stage.CheckAllScores();
}

// The entry is the player's id as plain text, not a record. The flag is set before the stage is
// told, so the panel can already read it.
void StageGameData::ApplyRetry(const SocketGameData& message) {
  if (auto player = MultiplayerSettings::GetPlayerInfo(*message.GameDataInfo.front().If<std::string>()))
    player->PlayerRetryReady = true;
  stage.OtherPlayerWantsToPlay();
}

// --- what the manager asks ---

bool StageGameData::KnowsAssetType(std::int32_t assetTypeId) const { return stage.ObjectFactory().Knows(assetTypeId); }
std::int32_t StageGameData::MaxLevel() const { return info::InfoManager::MAX_XP_LEVEL; }

// The largest number of spots in any one wave, not the sum: waves with 3, 5 and 4 spots give 5.
// Null waves are skipped, and without a season the count is 0.
std::int32_t StageGameData::SpawnSpotCount() const {
  std::int32_t count = 0;
  if (const auto& season = stage.CurrentStageMap())
    for (const auto& wave : season->SpawnWaves())
      if (wave) count = std::max<std::int32_t>(count, static_cast<std::int32_t>(wave->SpawnSpots().size()));
  return count;
}

std::int32_t StageGameData::SpawnWaveCount() const {
  // CurrentStageMap returns a shared pointer by value; the const reference extends its life to the
  // end of the method, so the season stays alive while it is read.
  const auto& season = stage.CurrentStageMap();
  return season ? static_cast<std::int32_t>(season->SpawnWaves().size()) : 0;
}

std::int32_t StageGameData::SpawnLocationCount() const {
  const auto& season = stage.CurrentStageMap();
  return season ? static_cast<std::int32_t>(season->AvailableSpawnInfo().size()) : 0;
}

std::int32_t StageGameData::StartPositionCount() const {
  const auto& season = stage.CurrentStageMap();
  return season ? static_cast<std::int32_t>(season->PlayerStartPosition.size()) : 0;
}

// An empty result means no live object has this id, which no type number could express.
std::optional<std::int32_t> StageGameData::ObjectType(const std::string& id) const {
  const auto object = Live(id);
  if (!object) return std::nullopt;
  return static_cast<std::int32_t>(object->ObjectInfo->ObjectType);
}

bool StageGameData::HasAttack(const std::string& id, std::int32_t attackTypeId) const {
  const auto object = Live(id);
  return object && object->Info && object->Info->GetAttackPropertiesById(attackTypeId) != nullptr;
}

bool StageGameData::GameStarted() const { return stage.GameStarted(); }
bool StageGameData::IsEndStage() const { return stage.IsEndStage(); }

// False also when there is no local hero yet, so a missing hero does not count as one who is down.
bool StageGameData::MainPlayerDown() const {
  const auto main = stage.MainPlayer();
  return main && main->ObjectInfo && !main->ObjectInfo->IsActive;
}

// The hero is marked dead and inactive before he is removed, so code running during the removal no
// longer counts him as alive. False means he had no live object on this stage.
bool StageGameData::RemoveLeaver(const std::string& userId) {
  const auto hero = stage.GetPlayerByUserId(userId);
  if (!hero || !hero->ObjectInfo) return false;
  hero->Info->Health = 0;
  hero->ObjectInfo->IsDeath = true;
  hero->ObjectInfo->IsActive = false;
  stage.RemovePlayer(hero);
  return true;
}

void StageGameData::EndStage() { stage.EndStage(); }
void StageGameData::PauseStage() { stage.PauseStage(); }
void StageGameData::ResumeStage() { stage.ResumeStage(); }

void StageGameData::ShowDisconnect(bool value) {
  if (auto hud = stage.Hud(); hud && hud->PlayerAvatar()) hud->PlayerAvatar()->ShowDisconnect(value);
}

std::vector<std::int32_t> StageGameData::SpawnSpotChoices() const {
  const auto& season = stage.CurrentStageMap();
  return season ? season->MapSpawnSpotIndex() : std::vector<std::int32_t>{};
}

void StageGameData::SetSpawnSpotChoices(const std::vector<std::int32_t>& choices) {
  if (const auto& season = stage.CurrentStageMap()) season->SetMapSpawnSpotIndex(choices);
}

// Records which ids exist at the moment of asking, for ApplyRefresh to compare with the reply. It
// has to run when the request goes out; asking again replaces the earlier snapshot.
void StageGameData::RefreshRequested() {
  refreshAsked = true;
  beforeRefresh.clear();
  if (auto* map = stage.MapInfo())
    for (const auto& object : map->AllObjects())
      if (object) beforeRefresh.insert(object->Id);
}

// The host's answer to a refresh, and the counterpart of ApplyRefresh. Heroes are included,
// because the receiver leaves out its own. Map objects without an ObjectInfo are skipped, so the
// receiver will treat them as gone.
std::vector<AmfValue> StageGameData::AllObjectRecords() {
  std::vector<AmfValue> out;
  if (auto* map = stage.MapInfo())
    for (const auto& object : map->AllObjects())
      if (auto vell = std::dynamic_pointer_cast<IsoVellObject>(object); vell && vell->ObjectInfo)
        out.emplace_back(VellObjectMessages::GetSocketDataInfoFromObject(*vell, Type::UPDATE_OBJECT_FROM_REQUEST));
  return out;
}

// Without a spawner an empty value is returned, so callers must be ready for one that holds no
// state.
AmfValue StageGameData::SpawnerState() {
  auto* spawner = stage.Spawner();
  if (!spawner) return AmfValue();
  return AmfValue(spawner->GetSpawnerState());
}

}  // namespace vodurozarorezi::hedgewick::stages

namespace vodurozarorezi::hedgewick::stages {

// The season's barrier: both devices go on together, or the match ends with a warning.
void Stage::AwaitAllPlayers(std::function<void()> passed, std::function<void(const std::string&)> failed) {
  // A game played alone has nobody to wait for, so passed runs at once, before this method
  // returns.
  auto* manager = gameData.Manager();
  if (!MultiplayerSettings::OnlineGame || !manager) {
    passed();
    return;
  }
  // The answers come later, possibly after the stage has gone. The callbacks therefore hold it
  // weakly and check disposed as well, since a disposed stage may still be referenced elsewhere.
  std::weak_ptr<Stage> weak = Self();
  // Both failures end here: the stage is marked as hard quitted, the ready messages stop, the
  // caller learns the key, and the warning is shown. Once that warning calls back, SendStageFinish
  // follows half a second later.
  auto fail = [weak, failed](const std::string& key, const std::string& page) {
    auto s = weak.lock();
    if (!s || s->disposed) return;
    s->root->PageView(page);
    s->hardQuitted = true;
    auto* m = s->gameData.Manager();
    if (!m) return;
    m->StopSendPlayerLoadReady();
    if (failed) failed(key);
    m->Warn(key, [weak] {
      if (auto stage = weak.lock()) stage->Delay(0.5, [](Stage& st) { st.SendStageFinish(); });
    });
  };
  manager->AwaitAllPlayers(
      [weak, passed, fail] {
        auto s = weak.lock();
        if (!s || s->disposed) return;
        const auto& players = MultiplayerSettings::AllPlayersInfo;
        // With two players both must report this device's version, and a missing player or user
        // record counts as a mismatch. The return keeps passed from running after a failure.
        if (players.size() == 2)
          for (const auto& p : players)
            if (!p || !p->InfoUser || p->InfoUser->Version != settings::StaticSettings::Version()) {
              fail("Generic.VersionMismatch", "Stage_VERSION_MISMATCH");
              return;
            }
        // Reset before going on, so the latency check starts afresh after the wait.
        if (auto* m = s->gameData.Manager()) m->ResetLatencyCheck();
        passed();
      },
      [fail] { fail("Warning.CouldNotConnect", "Stage_CONNECTION_TIMEOUT"); });
}

}  // namespace vodurozarorezi::hedgewick::stages
