/*
 * Answers what the waves, the HUD, the camera and the asset bundle ask of the stage, and carries
 * out their few commands. The answers come from state Stage already holds: settings and tables
 * through root, objects through mapInfo, heroes through allPlayers, skeletons through stageAsset.
 * Many lookups give zero, null or an empty value when their source is absent, so they can be asked
 * early; GameTables throws instead. CreateHud sets the hud that BottomControlsTop and the HUD
 * updates depend on.
 */
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/StageHud.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudAttackButton.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBottomPanel.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudMinimap.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::hedgewick::stages {

using isovellobject::IsoVellObject;
using isovellobject::VellObjectType;
using multiplayer::MultiplayerSettings;

namespace {

Stage::Point Cell(spawns::TilePoint tile) { return {static_cast<double>(tile.x), static_cast<double>(tile.y)}; }

// The sound lists of an object built only to read them.
class ObjectSounds : public assets::ISoundListObject {
 public:
  explicit ObjectSounds(std::shared_ptr<IsoVellObject> made) : object(std::move(made)) {}
  assets::KindSoundLists SoundLists() const override {
    auto copy = [](const IsoVellObject::SoundList& list) {
      std::vector<assets::KindSound> out;
      for (const auto& sound : list) out.push_back({sound.Id, sound.Path});
      return out;
    };
    // Filled by position, so the order must follow the fields of KindSoundLists. The last three
    // stay empty unless the object is a trap.
    assets::KindSoundLists lists{copy(object->MovementSounds()),
                                 copy(object->MovementEndSounds()),
                                 copy(object->AttackSounds()),
                                 copy(object->RandomSounds()),
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt};
    if (auto trap = std::dynamic_pointer_cast<isovellobject::traps::TrapBase>(object)) {
      lists.throwSound = trap->ThrowSound();
      lists.trapSoundUrl = trap->TrapSoundUrl();
      lists.attackFinishSoundUrl = trap->AttackFinishSoundUrl();
    }
    return lists;
  }
  // The wrapper has no destructor of its own that does this, so its holder calls it when the lists
  // have been read.
  void Dispose() override { object->Dispose(); }

 private:
  std::shared_ptr<IsoVellObject> object;
};

}  // namespace

// --- who decides ---

bool Stage::IsHost() const { return MultiplayerSettings::IsHost || !MultiplayerSettings::OnlineGame; }
bool Stage::IsOnlineGame() const { return MultiplayerSettings::OnlineGame; }

std::int32_t Stage::PlayersCount() const {
  // An empty list still counts as one player, so the result is never below 1.
  return static_cast<std::int32_t>(std::max<std::size_t>(1, MultiplayerSettings::AllPlayersInfo.size()));
}

bool Stage::IsTutorialRunning() const {
  auto settings = root->Settings();
  return settings && settings->ShowGameTutorial;
}

std::vector<std::shared_ptr<info::PlayerInfo>> Stage::AllPlayersInfo() const {
  return MultiplayerSettings::AllPlayersInfo;
}

// --- the spawner ---

platform::codec::XmlElement Stage::WavesXml() const {
  return stageAsset ? stageAsset->wavesXml : platform::codec::XmlElement();
}

const info::InfoManager& Stage::GameTables() const {
  auto tables = root->Tables();
  // The method returns a reference and has no way to say "none", so absent tables are an error
  // here rather than an empty answer.
  if (!tables) throw std::logic_error("stage: the game tables are made before any match");
  return *tables;
}

std::int32_t Stage::MapCheckpoint() const {
  auto settings = root->Settings();
  // Clamped before the cast, because -1 as a size_t would be a huge index. With three checkpoints,
  // id -1 reads entry 0, id 2 reads the last, and id 3 gives checkpoint 0. currentStageMapInfo
  // must be set before this is called.
  auto id = static_cast<std::size_t>(std::max(0, currentStageMapInfo->Id));
  return settings && id < settings->MapCheckpoint.size() ? settings->MapCheckpoint[id] : 0;
}

double Stage::DistanceToHouse(const spawns::ISpawnedMonster& monster) const {
  // A cast across to the object's other base, since the spawner's interface is not asked for a
  // position. A monster that is not an IsoObject gives distance 0.
  const auto* object = dynamic_cast<const isoengine::IsoObject*>(&monster);
  if (!object) return 0;
  // AddPos is taken off first, so the offset does not count: x 110 with an AddPos.x of 10 is
  // measured from 100.
  return isoengine::IsoUtils::DistanceIsometricPoint({object->x - object->AddPos.x, object->y - object->AddPos.y},
                                                     housePosition);
}

// --- the HUD ---

std::shared_ptr<hud::HudUI> Stage::Hud() { return hud; }

std::shared_ptr<popups::IPopUp> Stage::MakeSettingsPanel() { return root->MakeSettingsPanel(); }

void Stage::EvaluateAchievement(std::int32_t kind) { root->EvaluateAchievement(kind); }

std::size_t Stage::MapObjectCount() const { return mapInfo ? mapInfo->AllObjects().size() : 0; }

hud::MinimapObject Stage::MapObjectAt(std::size_t index) const {
  hud::MinimapObject seen;
  // A bad index or an empty slot gives a default MinimapObject instead of being left out, so
  // indexes stay in step with MapObjectCount.
  if (!mapInfo || index >= mapInfo->AllObjects().size()) return seen;
  const auto& object = mapInfo->AllObjects()[index];
  if (!object) return seen;
  seen.id = object->Id;
  seen.x = object->x;
  seen.y = object->y;
  // Clamped before turning unsigned: -1 would otherwise become 4294967295.
  seen.assetTypeId = static_cast<std::uint32_t>(std::max(0, object->assetTypeId));
  // Only heroes and monsters get a kind of their own; anything else on the map keeps the default
  // one.
  if (auto vell = std::dynamic_pointer_cast<IsoVellObject>(object); vell && vell->ObjectInfo) {
    if (vell->ObjectInfo->ObjectType == VellObjectType::PLAYER) seen.kind = hud::MinimapObject::Kind::Hero;
    if (vell->ObjectInfo->ObjectType == VellObjectType::MONSTER) seen.kind = hud::MinimapObject::Kind::Minion;
  }
  return seen;
}

const std::vector<std::shared_ptr<spawns::SpawnSpot>>* Stage::ActiveSpawnSpots() {
  // The list is borrowed, not copied, and null means there is no spawner.
  return spawner ? spawner->ActiveSpawnSpots() : nullptr;
}

spawns::TilePoint Stage::MainPlayerTile() const {
  if (!mainPlayer) return {};
  // The casts drop the fraction, so tile 4.9 becomes 4. With no main player the result is a
  // default tile, which the caller can't tell from a real one.
  return {static_cast<std::int32_t>(mainPlayer->TilePos.x), static_cast<std::int32_t>(mainPlayer->TilePos.y)};
}

std::shared_ptr<info::PlayerInfo> Stage::MainPlayerInfo() const {
  return mainPlayer ? std::dynamic_pointer_cast<info::PlayerInfo>(mainPlayer->Info) : nullptr;
}

// --- the cloud ---

std::shared_ptr<platform::display::DisplayObjectContainer> Stage::StageDisplay() {
  return std::static_pointer_cast<platform::display::DisplayObjectContainer>(Self());
}

void Stage::ZoomView(double zoom, double ms) {
  if (view) view->Zoom(zoom, ms, true);
}

void Stage::MoveCameraToHouse(double ms) {
  if (!view || !view->Map()) return;
  auto layer = view->Map()->GetLayerByName(isoengine::IsoLayerName::LAYER_FOREGROUND);
  // The house is found by its texture name in the foreground layer. If the layer, the tile or its
  // display is missing, the camera stays where it is.
  auto tile = layer ? layer->GetIsoTileByName(HOUSE_TEXTURE) : nullptr;
  if (tile && tile->display) view->SetCameraTarget(tile->display, ms);
}

void Stage::SetUseObjectAlpha(bool value) {
  if (view && view->Map()) view->Map()->UseObjectAlpha(value);
}

std::int32_t Stage::HeroPosition(std::size_t hero) const {
  // Heroes are addressed by their index in allPlayers. An index past the end gives 0, as does a
  // hero whose info is not a PlayerInfo.
  if (hero >= allPlayers.size()) return 0;
  auto player = std::dynamic_pointer_cast<info::PlayerInfo>(allPlayers[hero]->Info);
  return player ? player->PlayerPosition : 0;
}

bool Stage::HeroOnMap(std::size_t hero) const {
  if (hero >= allPlayers.size() || !mapInfo) return false;
  const auto& objects = mapInfo->AllObjects();
  // Compares the pointers, not the ids: a different object with the same id does not count as this
  // hero.
  return std::find(objects.begin(), objects.end(), allPlayers[hero]) != objects.end();
}

void Stage::PutHeroOnTile(std::size_t hero, spawns::TilePoint tile) {
  if (hero >= allPlayers.size() || !view || !mapInfo) return;
  // The hero must be on the map before he is placed, and the check keeps one who is already there
  // from being added twice.
  if (!HeroOnMap(hero)) AddPlayer(allPlayers[hero]);
  allPlayers[hero]->MoveToTileNow(*mapInfo, Cell(tile));
}

void Stage::WalkHeroToTile(std::size_t hero, spawns::TilePoint tile, std::function<void()> arrived) {
  if (hero >= allPlayers.size() || !mapInfo) return;
  auto& walker = allPlayers[hero];
  // The callback is stored in the hero himself, so holding him by a shared pointer would form a
  // cycle that keeps him alive.
  std::weak_ptr<IsoVellObject> held = walker;
  walker->CallFunctionAtDestination = [held, arrived] {
    if (auto h = held.lock()) h->CallFunctionAtDestination = nullptr;
    if (arrived) arrived();
  };
  walker->StopFollow();
  walker->MoveToTile(*mapInfo, Cell(tile));
}

// --- the bundle ---

std::shared_ptr<platform::skeleton::SkeletonFactory> Stage::MapFactory() const {
  return stageAsset ? stageAsset->MapFactory : nullptr;
}

std::shared_ptr<platform::skeleton::SkeletonFactory> Stage::TrapFactory() const {
  return stageAsset ? stageAsset->TrapFactory : nullptr;
}

double Stage::BottomControlsTop() const {
  // Infinity means that no control is in the way: a y compared with it is always above the
  // controls, and the first real top replaces it.
  double top = std::numeric_limits<double>::infinity();
  if (!hud) return top;
  // The trap slots with the energy bar, the attack button and the minimap.
  std::vector<std::shared_ptr<platform::display::DisplayObject>> parts;
  if (const auto& panel = hud->BottomPanel(); panel && panel->PanelArmature())
    parts.push_back(panel->PanelArmature()->Display());
  if (const auto& button = hud->AttackButton()) parts.push_back(button->display());
  if (const auto& minimap = hud->Minimap(); minimap && minimap->PanelArmature())
    parts.push_back(minimap->PanelArmature()->Display());
  for (const auto& part : parts) {
    // A part counts only while it is visible and attached to a display stage, so hidden or removed
    // controls do not move the edge.
    if (!part || !part->visible || !part->GetStage()) continue;
    const auto bounds = part->GetBounds(nullptr);
    // The smallest y is the highest edge: tops of 620, 580 and 640 give 580. Parts without height
    // are left out, as their y marks no real edge.
    if (bounds.height > 0) top = std::min(top, bounds.y);
  }
  return top;
}

std::shared_ptr<platform::skeleton::SkeletonFactory> Stage::HudFactory() const {
  return stageAsset && stageAsset->Hud ? stageAsset->Hud->Factory() : nullptr;
}

std::shared_ptr<platform::skeleton::SkeletonFactory> Stage::PlayerFactory(const std::string& heroId) const {
  auto hero = GetPlayerByUserId(heroId);
  auto skin = SkinOf(hero ? std::dynamic_pointer_cast<info::PlayerInfo>(hero->Info) : nullptr);
  return skin ? skin->playerFactory : nullptr;
}

std::string Stage::CurrentUserId() const { return root->LocalUserId(); }

std::vector<std::int32_t> Stage::TrapKinds() const {
  std::vector<std::int32_t> kinds;
  // Unlike GameTables, absent tables are no error here and simply give an empty list.
  if (auto tables = root->Tables())
    for (const auto& trap : tables->AllTrapInfo)
      if (trap) kinds.push_back(trap->AssetTypeId);
  return kinds;
}

std::shared_ptr<assets::ISoundListObject> Stage::CreateObject(const std::string& id, std::int32_t kindId) {
  // Built at level 1 with no stage, only to read its sounds. A kind registered in the factory must
  // therefore allow a null stage in its constructor and sound getters. A type id that yields no
  // object gives null here too.
  auto made = factory.Create(id, kindId, 1, nullptr);
  return made ? std::make_shared<ObjectSounds>(made) : nullptr;
}

std::shared_ptr<assets::IStageHud> Stage::CreateHud(std::shared_ptr<platform::display::TextureAtlas> atlas,
                                                    std::shared_ptr<platform::skeleton::SkeletonData> skeleton) {
  // Both parts are needed; without either, the stage's current hud is left as it was.
  if (!atlas || !skeleton) return nullptr;
  // The HUD holds its stage weakly (none while this stage is not shared).
  auto self = std::static_pointer_cast<Stage>(weak_from_this().lock());
  // The stage and the returned StageHud share this one HudUI, so what the bundle builds through
  // the wrapper is what the stage's updates draw on. The weak link back keeps the two from owning
  // each other.
  hud = std::make_shared<hud::HudUI>(std::move(atlas), std::move(skeleton), std::weak_ptr<hud::IHudStage>(self));
  return std::make_shared<StageHud>(hud);
}

}  // namespace vodurozarorezi::hedgewick::stages
