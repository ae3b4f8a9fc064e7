/*
 * Builds and places the heroes, puts objects on the map and takes them off, turns spawn events
 * into walking minions, and carries a trap from ghost to placed object. Objects come from the
 * factory unattached, and AddObject is what ties them to the view. For a trap the path is
 * AddTrapToMainPlayer, then OnTrapSelect, which sends the hero walking, then SetTrap when he
 * arrives. The trap setter holds the ghost between these steps, so each of them asks it again for
 * the current one.
 */
#include <algorithm>

#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnOrigin.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages {

using isovellobject::IsoVellObject;
using isovellobject::VellObjectType;
using match::StageEvent;
using multiplayer::MultiplayerSettings;
using platform::core::Event;

namespace {

Stage::Point Cell(spawns::TilePoint tile) { return {static_cast<double>(tile.x), static_cast<double>(tile.y)}; }

// An object without ObjectInfo gives false, so AddObject and RemoveObject then handle it as
// something other than a minion.
bool IsMinion(const IsoVellObject& object) {
  return object.ObjectInfo && object.ObjectInfo->ObjectType == VellObjectType::MONSTER;
}

}  // namespace

// --- heroes ---

void Stage::CreateAllPlayers() {
  // A player for whom no hero could be made is left out, so positions in allPlayers may differ
  // from those in AllPlayersInfo.
  for (const auto& player : MultiplayerSettings::AllPlayersInfo)
    if (auto hero = CreatePlayer(player)) allPlayers.push_back(hero);
}

Stage::ObjectPtr Stage::CreatePlayer(const std::shared_ptr<info::PlayerInfo>& playerInfo) {
  auto hero = factory.CreateHero(playerInfo, this);
  if (!hero) return nullptr;
  auto skin = SkinOf(playerInfo);
  // A missing skin, armature or map does not fail the creation: the hero is still returned, just
  // without a skin set here.
  if (skin && skin->playerArmature && mapInfo) hero->SetSkin(mapInfo.get(), skin->playerArmature);
  return hero;
}

// Skins are kept by the player's position in the players list.
std::shared_ptr<assets::SkinAsset> Stage::SkinOf(const std::shared_ptr<info::PlayerInfo>& playerInfo) const {
  const auto& players = MultiplayerSettings::AllPlayersInfo;
  // The search compares pointers, so another PlayerInfo object with equal contents is not found
  // and gets no skin.
  auto found = std::find(players.begin(), players.end(), playerInfo);
  if (!playerInfo || !stageAsset || found == players.end()) return nullptr;
  auto position = static_cast<std::size_t>(found - players.begin());
  return position < stageAsset->PlayersSkin.size() ? stageAsset->PlayersSkin[position] : nullptr;
}

void Stage::AddAllPlayers() {
  for (const auto& hero : allPlayers) AddPlayer(hero);
}

void Stage::AddPlayer(const ObjectPtr& player) {
  if (!player || !mapInfo) return;
  // DropFrom later reads this layer from the main hero to see whether a cell is open, and without
  // it no drop is made.
  player->CollisionLayerInfo = mapInfo->GetLayerInfoByName(isoengine::IsoLayerName::LAYER_COLLISION);
  AddObject(player);
}

void Stage::PlacePlayers() {
  if (!currentStageMap || !mapInfo) return;
  for (const auto& hero : allPlayers) {
    auto player = hero ? std::dynamic_pointer_cast<info::PlayerInfo>(hero->Info) : nullptr;
    if (!player) continue;
    // A negative position counts as 0. Without the clamp, -1 would turn into a huge unsigned index
    // and the hero would be skipped by the next check.
    auto index = static_cast<std::size_t>(std::max(0, player->PlayerPosition));
    if (index >= currentStageMap->PlayerStartPosition.size()) continue;
    Point tile = Cell(currentStageMap->PlayerStartPosition[index]);
    hero->TilePos = tile;
    // The flat position comes first: tile (3, 2) with a TileWidth of 40 is (120, 80), which
    // cartToIso then turns into map coordinates in place.
    Point position{tile.x * mapInfo->TileWidth, tile.y * mapInfo->TileWidth};
    isoengine::IsoUtils::cartToIso(position, mapInfo->TileAngle);
    hero->x = position.x;
    hero->y = position.y;
    // The delayed call holds the hero weakly, so waiting for it does not keep a removed hero
    // alive.
    std::weak_ptr<IsoVellObject> held = hero;
    Delay(PLACE_INIT_DELAY_S, [held](Stage&) {
      if (auto h = held.lock(); h && h->ObjectInfo) h->Init(true);
    });
  }
}

Stage::ObjectPtr Stage::GetPlayerByUserId(const std::string& userId) const {
  for (const auto& hero : allPlayers)
    if (hero && hero->Id == userId) return hero;
  return nullptr;
}

// Takes the hero out of the hero list alone. His object stays on the map, unlike with
// RemovePlayer, which also calls RemoveObject.
void Stage::RemovePlayerByUserId(const std::string& userId) {
  auto found = std::find_if(allPlayers.begin(), allPlayers.end(), [&](const auto& h) { return h && h->Id == userId; });
  if (found != allPlayers.end()) allPlayers.erase(found);
}

void Stage::RemovePlayer(const ObjectPtr& player) {
  auto found = std::find(allPlayers.begin(), allPlayers.end(), player);
  if (found != allPlayers.end()) allPlayers.erase(found);
  RemoveObject(player);
}

// --- objects ---

Stage::ObjectPtr Stage::CreateObject(const std::string& id, std::int32_t typeId, std::int32_t level) {
  return factory.Create(id, typeId, level, this);
}

// The first object with the id decides: if it is not an IsoVellObject the result is null, and the
// search does not go on.
Stage::ObjectPtr Stage::GetObjectById(const std::string& id) const {
  if (!mapInfo) return nullptr;
  for (const auto& object : mapInfo->AllObjects())
    if (object && object->Id == id) return std::dynamic_pointer_cast<IsoVellObject>(object);
  return nullptr;
}

void Stage::AddObject(const ObjectPtr& object) {
  if (!object || !view || !mapInfo) return;
  view->AddObject(object, object->AddToLayer);
  // Minions keep their touch setting, while heroes, traps and drops are made untouchable when they
  // are added.
  if (!IsMinion(*object)) object->touchable = false;
}

// Takes an object off the stage for good. The spawner and the end-of-wave check come first because
// they need the object whole and still listed; then its id is recorded, it is disposed and it is
// erased from the map's list. The closing event is sent after all of that, so listeners find the
// object gone.
void Stage::RemoveObject(const ObjectPtr& object, bool checkMapFinish) {
  if (!object) return;
  if (IsMinion(*object)) {
    if (auto spawned = std::dynamic_pointer_cast<spawns::ISpawnedMonster>(object)) spawner->MonsterRemoved(spawned);
    if (IsHost() && checkMapFinish && spawnerIsFinish && mapInfo) {
      auto minions = std::count_if(mapInfo->AllObjects().begin(), mapInfo->AllObjects().end(), [](const auto& o) {
        auto vell = std::dynamic_pointer_cast<IsoVellObject>(o);
        return vell && IsMinion(*vell);
      });
      // The minion being removed is still in the list here, so a count of 1 means that it is the
      // last one. With two minions left the count is 2 and the match goes on.
      if (minions == 1) SpawnFinished();
    }
  }
  allDeathId.push_back(object->Id);
  if (hud && hud->Minimap()) hud->Minimap()->RemoveObjectById(object->Id);
  object->Dispose();
  if (mapInfo) {
    auto& objects = mapInfo->AllObjects();
    // An object that was never added, or has already left the list, is simply not found, and the
    // rest of the removal still holds.
    auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end()) objects.erase(found);
  }
  DispatchEventWith(StageEvent::STAGE_OBJECT_REMOVED);
}

// --- spawns ---

void Stage::OnSpawn(platform::core::Event& e) {
  // Only the host makes the minion, and a spawn with an empty path makes none. The wave bar is
  // updated on every machine, whatever the event held.
  auto params = spawns::SpawnEvent::ParamsOf(e);
  if (params && IsHost() && !params->Path.empty() && view && mapInfo) {
    auto minion = CreateObject(utils::Utils::GenerateRandomString(ID_LENGTH), params->TypeId, 1);
    if (minion) {
      // The origin is set before the minion joins the map, so it is already known when the view
      // receives the object.
      if (auto origin = std::dynamic_pointer_cast<spawns::SpawnOrigin>(minion)) origin->SetSpawnOrigin(*params);
      Point first = Cell(params->Path.front());
      minion->MoveToTileNow(*mapInfo, first);
      AddObject(minion);
      minion->MoveToTile(*mapInfo, first);
      // The route is filled after MoveToTile and replaces whatever was there. It holds the whole
      // path, including the first tile, on which the minion already stands.
      minion->DestinationFinalPath.clear();
      for (const auto& tile : params->Path) minion->DestinationFinalPath.push_back(Cell(tile));
      minion->IsPathMovingTowardFinalDestination = true;
      // Dispatched last, when position, route and walking flag are all set.
      DispatchObjectChange(minion, true);
    }
  }
  UpdateWaveBar();
}

// --- traps ---

void Stage::MakeTrapSetter() {
  // A second call does nothing, which keeps the listeners below from being added twice.
  if (trapSetter) return;
  trapSetter = std::make_shared<trapsetter::TrapSetter>(this);
  trapSetter->AddEventListener(
      trapsetter::TrapSetter::SELECT, [this](Event&) { OnTrapSelect(); }, 0, this);
  trapSetter->AddEventListener(
      trapsetter::TrapSetter::CHANGE,
      [this](Event&) {
        // A walk already under way no longer sets the trap.
        if (mainPlayer) mainPlayer->CallFunctionAtDestination = nullptr;
      },
      0, this);
  trapSetter->AddEventListener(
      trapsetter::TrapSetter::CANCEL, [this](Event&) { RemoveTrapGhost(); }, 0, this);
}

void Stage::AddTrapToMainPlayer(std::uint32_t trapId, spawns::TilePoint tile) {
  if (!mainPlayer || !mainPlayer->ObjectInfo || !mapInfo || !view || !trapSetter || isEndStage) return;
  // One ghost at a time: an earlier one is disposed before the new trap is made.
  RemoveTrapGhost();
  std::int32_t level = 1;
  if (auto progress = root->HeroProgress())
    if (auto owned = progress->GetTrap(trapId))
      level = static_cast<std::int32_t>(std::max<std::uint32_t>(1, owned->TrapLvl));
  auto trap = CreateObject(utils::Utils::GenerateRandomString(ID_LENGTH), static_cast<std::int32_t>(trapId), level);
  if (!trap) return;
  trapSetter->AddTrapSetter(trap, Cell(tile));
  // If the setter did not take the trap, nothing else will dispose it, so that happens here.
  if (trapSetter->GetTrap() != trap) {
    trap->Dispose();
    return;
  }
  trap->SetOwner(mainPlayer);
  // The setter's own position is used instead of the requested tile, so the ghost stands where
  // SetTrap will later place the trap.
  trap->MoveToTileNow(*mapInfo, trapSetter->TrapPosition());
}

void Stage::RemoveTrapGhost() {
  // This local pointer keeps the ghost alive after the setter lets go of it, so that it can still
  // be disposed below.
  auto ghost = trapSetter ? trapSetter->GetTrap() : nullptr;
  if (!ghost) return;
  if (mainPlayer) mainPlayer->CallFunctionAtDestination = nullptr;
  trapSetter->RemoveTrapSetter();
  // A replaced or cancelled ghost is never set.
  ghost->Dispose();
}

void Stage::OnTrapSelect() {
  auto ghost = trapSetter ? trapSetter->GetTrap() : nullptr;
  if (!ghost || !mainPlayer || !mainPlayer->ObjectInfo || !mapInfo) return;
  // Set before the walk begins, so that it is in place whenever the hero arrives.
  mainPlayer->CallFunctionAtDestination = [this] { SetTrap(); };
  // The ghost's own drawing offset is taken off: a ghost at x 110 with AddPos.x 10 sends the hero
  // to x 100.
  mainPlayer->MoveToXY(*mapInfo, {ghost->x - ghost->AddPos.x, ghost->y - ghost->AddPos.y});
  DispatchObjectChange(mainPlayer, false);
}

// Runs when the hero reaches the ghost, and turns it into a real trap. The energy is taken here
// and not when the ghost appears, so a cancelled ghost costs nothing.
void Stage::SetTrap() {
  if (mainPlayer) mainPlayer->CallFunctionAtDestination = nullptr;
  auto trap = trapSetter ? trapSetter->GetTrap() : nullptr;
  if (!trap || !trap->ObjectInfo || !mainPlayer || !view || !mapInfo) return;
  // Another trap may have taken the cell meanwhile: the ghost then stays for another try.
  trapSetter->CheckTrapCollision();
  if (trapSetter->TrapPositionCollision()) return;
  if (auto hero = std::dynamic_pointer_cast<player::Player>(mainPlayer)) hero->AddTrapAnim();
  trapSetter->RemoveTrapSetter();
  // The position is read after the setter has released the trap, so RemoveTrapSetter must leave
  // TrapPosition unchanged.
  Point cell = trapSetter->TrapPosition();
  AddObject(trap);
  // On its tile before it is ready: it aims from where it stands.
  trap->MoveToTileNow(*mapInfo, cell);
  if (auto placed = std::dynamic_pointer_cast<isovellobject::traps::TrapBase>(trap)) placed->TrapReady();
  trap->DestinationFinalPath = {cell};
  auto player = std::dynamic_pointer_cast<info::PlayerInfo>(mainPlayer->Info);
  auto stats = std::dynamic_pointer_cast<info::TrapInfo>(trap->Info);
  if (player && stats) player->Energy -= static_cast<std::int32_t>(stats->EnergyCost);
  UpdateEnergy(true);
  DispatchObjectChange(trap, false);
  gameData.DispatchAddTrap(mainPlayer);
  DispatchEventWith(StageEvent::STAGE_TRAP_ADDED);
}

std::shared_ptr<platform::display::DisplayObject> Stage::TrapGhost() const {
  return trapSetter ? trapSetter->GetTrap() : nullptr;
}

void Stage::UpdateTrapPosition(spawns::TilePoint tile) {
  if (trapSetter && trapSetter->GetTrap()) trapSetter->UpdateTrapPosition(Cell(tile));
}

}  // namespace vodurozarorezi::hedgewick::stages

namespace vodurozarorezi::hedgewick::stages {

// Covers the objects that went through RemoveObject. A hero dropped by RemovePlayerByUserId alone
// is not recorded here.
bool Stage::WasRemoved(const std::string& id) const {
  return std::find(allDeathId.begin(), allDeathId.end(), id) != allDeathId.end();
}

}  // namespace vodurozarorezi::hedgewick::stages
