/*
 * Runs a match from loading through its seasons to disposal. Load leads through OnAssetComplete to
 * STAGE_LOADED, after which StartStage puts the heroes on the map and creates the first
 * transition. When a season ends, SpawnFinished moves the season index on and creates the next
 * transition; the map is then replaced, loaded and shown, and StageReady lets its time run. The
 * heroes outlive each map, while the waves, the spawner's map and the list of deaths are renewed.
 * The disposed flag is shared by nearly all of these steps and turns late calls into no-ops.
 */
#include "vodurozarorezi/hedgewick/stages/Stage.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/display/StageView.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/MatchRewards.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageMapSeasonTransition.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::stages {

using match::StageEvent;
using multiplayer::MultiplayerSettings;
using platform::core::Event;
using transitions::StageMapSeasonTransition;

namespace {

// Converts between a running season index, counted from 0 over all years, and a year counted from
// 1 with a season inside it.
constexpr std::int32_t SEASONS_PER_YEAR = 4;

double Now() { return platform::core::Clock::Current().NowMs(); }

// Falls back to 0 by 0 when there is no display host or stage, so the view can still be
// constructed.
std::pair<double, double> ScreenSize() {
  auto* host = platform::display::StageView::getInstance();
  if (!host || !host->GetStage()) return {0, 0};
  return {host->GetStage()->StageWidth(), host->GetStage()->StageHeight()};
}

}  // namespace

// --- construction ---

Stage::Stage(std::shared_ptr<stagemap::StageMapInfo> stageMapInfo, std::shared_ptr<IStageRoot> stageRoot,
             StageObjectFactory& objectFactory)
    : root(std::move(stageRoot)), factory(objectFactory), currentStageMapInfo(std::move(stageMapInfo)) {
  if (!currentStageMapInfo || !root) throw std::logic_error("stage: a stage needs its map description and root");
  name = "Stage";
  instance = this;
  if (auto settings = root->Settings()) {
    // A negative id is treated as 0, and the list grows with zeros until the id is a valid index:
    // id 2 with one stored entry resizes it to three.
    auto id = static_cast<std::size_t>(std::max(0, currentStageMapInfo->Id));
    if (settings->MapCheckpoint.size() <= id) settings->MapCheckpoint.resize(id + 1, 0);
  }
  // Clamped because ResetStage divides this index into year and season, which needs a value of 0
  // or more.
  if (auto local = LocalPlayerInfo()) startStageMapIndex = std::max(0, local->PlayerSelectedSeason);
  dropManager.AddItem(info::AssetTypeList::DROP_COINS, info::MatchRewards::COIN_ODDS);
  dropManager.AddItem(info::AssetTypeList::DROP_DIAMOND, info::MatchRewards::DIAMOND_ODDS);
  // Must exist before ResetStage below, which writes the spawner's TotalWaves.
  spawner = std::make_unique<spawns::StageSpawner>(*this);
  spawner->AddEventListener(
      spawns::SpawnEvent::SPAWN_MONSTER, [this](Event& e) { OnSpawn(e); }, 0, this);
  spawner->AddEventListener(
      spawns::SpawnEvent::SPAWNWAVE_FINISH, [this](Event&) { UpdateWaves(true); }, 0, this);
  spawner->AddEventListener(
      spawns::SpawnEvent::SPAWN_FINISH,
      [this](Event&) {
        // Set on every device, whereas only the host goes on to decide whether the season is over.
        spawnerIsFinish = true;
        // A season whose last minion is already gone (or that had none) ends now.
        if (IsHost() && mapInfo && gameStarted) {
          bool minionLeft =
              std::any_of(mapInfo->AllObjects().begin(), mapInfo->AllObjects().end(), [](const auto& object) {
                auto vell = std::dynamic_pointer_cast<isovellobject::IsoVellObject>(object);
                return vell && vell->ObjectInfo &&
                       vell->ObjectInfo->ObjectType == isovellobject::VellObjectType::MONSTER;
              });
          if (!minionLeft) SpawnFinished();
        }
      },
      0, this);
  // Derives the year and season that CreateStageMap needs on the next line, so it has to follow
  // the choice of startStageMapIndex.
  ResetStage();
  currentStageMap = currentStageMapInfo->CreateStageMap(currentStageMapIndex, currentYear);
  stageAsset = std::make_shared<assets::StageAsset>(currentStageMap, *this);
  if (auto* clock = clock::GlobalClock::getInstance()) {
    // The clock stays stopped through loading and the opening transition; StageReady starts it.
    clock->Reset();
    clock->StopClock();
  }
  auto [width, height] = ScreenSize();
  view = std::make_shared<isoengine::IsoView>(width, height, isoengine::IsoView::RENDER_VIEW, false);
  AddChild(view);
  SetMapInteraction();
  last = Now();
}

// Does nothing more if Dispose has already run, since the disposed flag ends a second call at
// once.
Stage::~Stage() { Dispose(); }

// Works only while a shared_ptr owns the stage, so neither the constructor nor anything reached
// from the destructor may call it.
std::shared_ptr<Stage> Stage::Self() { return std::static_pointer_cast<Stage>(shared_from_this()); }

// --- loading ---

void Stage::Load() {
  if (disposed || isLoaded) return;
  stageAsset->AddEventListener(
      assets::StageAsset::COMPLETE, [this](Event&) { OnAssetComplete(); }, 0, this, "load");
  // Unlike the COMPLETE listener, this one is not removed after the first load, so a failure
  // reported during a later season also leaves the match.
  stageAsset->AddEventListener(
      assets::StageAsset::FAILED, [this](Event&) { OnAssetFailed(); }, 0, this, "load");
  stageAsset->Load();
}

void Stage::OnAssetComplete() {
  // Later seasons use the same asset object and also report COMPLETE; without this removal they
  // would build the HUD and announce the load again.
  stageAsset->RemoveEventListener(assets::StageAsset::COMPLETE, this, "load");
  view->SetMapInfo(stageAsset->mapInfo);
  mapInfo = stageAsset->mapInfo;
  FindHouse();
  LoadWavesAndSpawner();
  Resize();
  if (auto made = Hud()) {
    AddChild(made);
    made->AddEventListener(
        hud::HudEvent::TRAP_TAPPED, [this](Event& e) { OnTrapTapped(e); }, 0, this);
    made->AddEventListener(
        hud::HudEvent::ATTACK_TAPPED, [this](Event&) { OnAttackTapped(); }, 0, this);
    if (made->Minimap()) made->Minimap()->UpdateScaleRatio();
  }
  // Set before the event, so a listener may call StartStage directly from it without being turned
  // away.
  isLoaded = true;
  DispatchEventWith(StageEvent::STAGE_LOADED);
}

void Stage::OnAssetFailed() {
  // A season that cannot be read cannot be played: the game is left.
  platform::core::Trace("stage: the season's files could not be loaded; leaving the match");
  hardQuitted = true;
  SendStageFinish();
}

// Scans the first level of the foreground layer and stores the house's tile and its projected
// position. Both keep their former values when no cell matches, and the last match wins when there
// are several.
void Stage::FindHouse() {
  if (!mapInfo) return;
  auto layer = mapInfo->GetLayerInfoByName(isoengine::IsoLayerName::LAYER_FOREGROUND);
  if (!layer || layer->LayerData.empty()) return;
  const auto& level = layer->LayerData[0];
  for (std::size_t column = 0; column < level.size(); ++column) {
    for (std::size_t row = 0; row < level[column].size(); ++row) {
      const auto& cell = level[column][row];
      if (!cell || cell->TextureName != HOUSE_TEXTURE) continue;
      houseTile = {static_cast<double>(column), static_cast<double>(row)};
      // The tile width scales both axes, because tiles are square before projection: with a width
      // of 50, column 3 and row 2 give (150, 100), which cartToIso then converts in place.
      Point position{column * static_cast<double>(mapInfo->TileWidth), row * static_cast<double>(mapInfo->TileWidth)};
      isoengine::IsoUtils::cartToIso(position, mapInfo->TileAngle);
      housePosition = position;
    }
  }
}

void Stage::LoadWavesAndSpawner() {
  if (!currentStageMap) return;
  currentStageMap->LoadWaves(*this);
  spawner->SetMap(currentStageMap);
}

void Stage::Resize() {
  if (view) view->Zoom(1, 0);
  if (auto made = Hud()) made->Resize();
}

// --- start ---

void Stage::StartStage() {
  // Needs a finished load and runs once; a call before STAGE_LOADED has no effect.
  if (disposed || !isLoaded || isStarted) return;
  CreateAllPlayers();
  AddAllPlayers();
  // The lookup must follow CreateAllPlayers, and the result is then used as the reference for
  // object sounds.
  mainPlayer = GetPlayerByUserId(root->LocalUserId());
  isovellobject::IsoVellObject::SetSoundObject(mainPlayer);
  if (auto made = Hud()) {
    // The second entry is taken for the avatar; with fewer than two players the HUD gets null.
    auto players = MultiplayerSettings::AllPlayersInfo;
    made->SetAvatar(players.size() > 1 ? players[1] : nullptr);
  }
  PlacePlayers();
  UpdateHud();
  MakeTrapSetter();
  pauseStageTime = true;
  isStarted = true;
  UpdateStage();
  // The transition receives a weak pointer, so a running one does not keep the stage alive.
  StageMapSeasonTransition::CreateTransition(std::weak_ptr<transitions::ITransitionStage>(Self()), currentStageMap,
                                             true);
  DispatchEventWith(StageEvent::STAGE_BEFORE_STARTED);
  TrackGoogleAnalytics();
}

// --- season flow ---

void Stage::ResetStage() {
  isEndStage = false;
  // Integer division splits the index: 6 gives year 6 / 4 + 1 = 2 and season 6 - 1 * 4 = 2.
  currentYear = startStageMapIndex / SEASONS_PER_YEAR + 1;
  currentStageMapIndex = startStageMapIndex - (currentYear - 1) * SEASONS_PER_YEAR;
  isovellobject::IsoVellObject::AllSoundsLastPlayed.clear();
  tally.StageHealth = tally.StageMaxHealth;
  spawner->TotalWaves = 0;
  waveToEnd = 0;
  // Adds up the waves of every season before the starting one, so wave numbers continue across
  // seasons. For a start index of 6 it visits indexes 5 to 0, that is year 2 seasons 1 and 0, then
  // year 1 seasons 3 to 0.
  for (std::int32_t i = startStageMapIndex - 1; i >= 0; --i) {
    std::int32_t year = i / SEASONS_PER_YEAR + 1;
    std::int32_t n = currentStageMapInfo->GetTotalWaves(year, i - (year - 1) * SEASONS_PER_YEAR);
    spawner->TotalWaves += n;
    waveToEnd += n;
  }
}

void Stage::SetCurrentStageMap() {
  if (currentStageMap) {
    // The map description goes with the view's map, and every object on it but the heroes,
    // who are taken off it first and come back on the next season's map.
    if (mapInfo) {
      auto& objects = mapInfo->AllObjects();
      for (const auto& hero : allPlayers) {
        if (!hero) continue;
        objects.erase(std::remove(objects.begin(), objects.end(), hero), objects.end());
        hero->RemoveFromParent();
      }
    }
    view->DisposeMap();
    mapInfo = nullptr;
    // The spawner lets go of the description before it is disposed below.
    spawner->SetMap(nullptr);
    currentStageMap->Dispose();
  }
  currentStageMap = currentStageMapInfo->CreateStageMap(currentStageMapIndex, currentYear);
}

void Stage::LoadCurrentMap(std::function<void()> loaded) {
  if (disposed) return;
  // Drops a listener left by an earlier request that has not completed, so only the latest
  // callback runs.
  stageAsset->RemoveEventListener(assets::StageAsset::COMPLETE, this, "season");
  stageAsset->AddEventListener(
      assets::StageAsset::COMPLETE,
      [this, loaded](Event&) {
        // Removed before the callback, which may itself request another map and register anew.
        stageAsset->RemoveEventListener(assets::StageAsset::COMPLETE, this, "season");
        if (loaded) loaded();
      },
      0, this, "season");
  stageAsset->LoadMap(currentStageMap, true);
}

// Looks a season up without changing the current one. An index past the last season means the
// first season of the next year, and a negative one means season 0: with four seasons, index 4 in
// year 1 gives season 0 of year 2.
std::shared_ptr<stagemap::StageMapBase> Stage::GetStageMapByIndex(std::int32_t stageMapIndex) const {
  auto seasons = static_cast<std::int32_t>(currentStageMapInfo->AllStageMap().size());
  if (stageMapIndex >= seasons) return currentStageMapInfo->CreateStageMap(0, currentYear + 1);
  return currentStageMapInfo->CreateStageMap(std::max(0, stageMapIndex), currentYear);
}

void Stage::SetCurrentMap() {
  if (disposed) return;
  view->SetMapInfo(stageAsset->mapInfo);
  mapInfo = stageAsset->mapInfo;
  // The heroes were taken off the old map by SetCurrentStageMap, so they have to be added to the
  // new one before they are placed.
  AddAllPlayers();
  PlacePlayers();
  if (auto made = Hud()) made->SetMinimap(stageAsset->MapFactory);
  LoadWavesAndSpawner();
  allDeathId.clear();
  ResumeStage(true);
  // Comes after the resume so that stage time remains stopped until StageReady releases it.
  pauseStageTime = true;
}

void Stage::StageInCloudReady() {
  gameStarted = true;
  spawner->TotalWaves += 1;
  // waveToEnd becomes the running number of this season's last wave: with 10 waves behind and 5 in
  // this season, TotalWaves turns 11 and waveToEnd 15.
  if (currentStageMap) waveToEnd += static_cast<std::int32_t>(currentStageMap->SpawnWaves().size());
  UpdateWaves(false);
}

void Stage::StageReady() {
  if (disposed) return;
  isEndStage = false;
  isovellobject::IsoVellObject::SetSoundObject(mainPlayer);
  touchable = true;
  pauseStageTime = false;
  if (auto* clock = clock::GlobalClock::getInstance()) clock->StartClock();
  mapChanging = false;
  spawnerIsFinish = false;
  if (currentStageMap && !currentStageMap->MusicUrl().empty())
    sounds::SoundManager::getInstance()->playSound(currentStageMap->MusicUrl(), 1, 0);
  DispatchEventWith(StageEvent::STAGE_STARTED);
  // The ready flags and scores are cleared after STAGE_STARTED, so its listeners still see the old
  // values, and the next barrier starts from nothing.
  for (const auto& player : MultiplayerSettings::AllPlayersInfo) {
    if (!player) continue;
    player->PlayerReady = false;
    player->PlayerRetryReady = false;
    player->PlayerScore = nullptr;
  }
}

void Stage::SpawnFinished() {
  // A season ends once, never after the house fell or the match ended, nor during a change.
  if (!goNextSeasonWhenSpawnerFinish || tally.StageHealth <= 0 || mapChanging || isEndStage || disposed) return;
  // A pending end of the match must not fire once the season has been won.
  CancelDelays("endStage");
  std::string finished = currentStageMap ? currentStageMap->MapName() : std::string();
  ++currentStageMapIndex;
  sounds::SoundManager::getInstance()->playSound(VICTORY_SOUND);
  // After the last season the index wraps and the year advances: with four seasons, index 3 of
  // year 1 becomes index 0 of year 2.
  if (currentStageMapIndex >= static_cast<std::int32_t>(currentStageMapInfo->AllStageMap().size())) {
    currentStageMapIndex = 0;
    ++currentYear;
  }
  // Moves the start forward too, so a later ResetStage begins at the season just reached instead
  // of the one first chosen.
  startStageMapIndex = CurrentStageMapIndexWithYear();
  if (auto made = Hud()) {
    std::string banner = Text("SeasonFinish");
    // A text without the placeholder is shown as it stands.
    if (auto at = banner.find("{0}"); at != std::string::npos) banner.replace(at, 3, finished);
    made->ShowMessage(banner);
  }
  ResetPlayer();
  popups::PopUpManager::RemoveAllPopUps();
  if (auto settings = root->Settings()) {
    auto id = static_cast<std::size_t>(std::max(0, currentStageMapInfo->Id));
    if (settings->MapCheckpoint.size() <= id) settings->MapCheckpoint.resize(id + 1, 0);
    // The checkpoint never goes back: with 6 stored, reaching season 3 in a replay leaves 6.
    settings->MapCheckpoint[id] = std::max(settings->MapCheckpoint[id], startStageMapIndex);
  }
  root->EvaluateAchievement(ACHIEVEMENT_SEASONS);
  StageMapSeasonTransition::CreateTransition(std::weak_ptr<transitions::ITransitionStage>(Self()),
                                             GetStageMapByIndex(currentStageMapIndex), false, true);
  gameData.SpawnerFinish();
}

// Restores the heroes, their energy and the house between seasons; a hero without object info is
// skipped, and the HUD is refreshed last so that it shows the restored values.
void Stage::ResetPlayer() {
  for (const auto& hero : allPlayers) {
    if (!hero || !hero->ObjectInfo) continue;
    hero->Reset();
    if (auto player = std::dynamic_pointer_cast<info::PlayerInfo>(hero->Info)) player->Energy = player->MaxEnergy;
  }
  tally.StageHealth = tally.StageMaxHealth;
  RemoveTrapGhost();
  UpdateHud();
}

void Stage::SendStageFinish() {
  if (disposed) return;
  DispatchEventWith(StageEvent::STAGE_FINISH);
}

// --- dispose ---

void Stage::Dispose() {
  if (disposed) return;
  CancelDelays("analytics");
  mapChanging = false;
  if (!pauseStage) PauseStage();
  if (endStagePanel) {
    // The member is cleared first, so a call that comes back during removal finds no panel.
    auto panel = endStagePanel;
    endStagePanel = nullptr;
    panel->Dispatcher().RemoveEventListenersOf(this);
    popups::PopUpManager::RemovePopUp(panel, nullptr, false);
    panel->Dispose();
  }
  RemoveTrapGhost();
  if (trapSetter) {
    trapSetter->RemoveEventListenersOf(this);
    trapSetter->Dispose();
    trapSetter = nullptr;
  }
  dropManager.Dispose();
  // Set before the objects are removed, since SpawnFinished and the delayed calls test it and must
  // do nothing from here on.
  disposed = true;
  gameData.Connect(nullptr);
  // A newer stage may already have registered itself, and its entry must survive the end of this
  // one.
  if (instance == this) instance = nullptr;
  if (auto cloud = transitions::CloudTransition::Built()) cloud->Dispose();
  // No removal can end the season now; a map under a season change has no objects to remove.
  // Over a copy, since a removal changes the list, and whatever the map holds: an object that is
  // no game object is disposed (the loop that waited for it to leave the list never ended).
  if (mapInfo) {
    const auto held = mapInfo->AllObjects();
    for (const auto& object : held) {
      if (auto unit = std::dynamic_pointer_cast<isovellobject::IsoVellObject>(object)) {
        RemoveObject(unit, false);
      } else if (object) {
        object->Dispose();
      }
    }
    mapInfo->AllObjects().clear();
  }
  // During a season change the heroes are on no map, so the loop above misses them and they are
  // disposed through this list.
  for (const auto& hero : allPlayers)
    if (hero) hero->Dispose();
  mapInfo = nullptr;
  allPlayers.clear();
  allDeathId.clear();
  mainPlayer = nullptr;
  isovellobject::IsoVellObject::SetSoundObject(nullptr);
  currentStageMap = nullptr;
  if (spawner) {
    spawner->RemoveEventListenersOf(this);
    spawner->Dispose();
  }
  if (view) {
    view->RemoveEventListenersOf(this);
    view->Dispose();
  }
  if (hud) hud->RemoveEventListenersOf(this);
  hud = nullptr;
  if (stageAsset) {
    stageAsset->RemoveEventListenersOf(this);
    stageAsset->Dispose();
  }
  // Drops the delayed calls still owned by this stage, which capture a raw pointer to it.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  life.End();
  armature::ArmaturePooler::getInstance()->DisposeAll();
  RemoveFromParent();
  IStage::Dispose();
}

// --- helpers ---

void Stage::Delay(double seconds, std::function<void(Stage&)> call, const std::string& key) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) return;
  // The disposed flag is tested when the call fires, not when it is scheduled; without a juggler
  // the call is dropped and never runs.
  juggler->DelayCallKeyed(this, key, life.Guard([this, call = std::move(call)] {
    if (!disposed) call(*this);
  }),
                          seconds);
}

void Stage::CancelDelays(const std::string& key) {
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveDelayedCalls(this, key);
}

// A missing text yields its own key, so callers always get a string to show.
std::string Stage::Text(const std::string& key) const { return resources::Resources::GetValue(key).value_or(key); }

// Callers must handle null, as the constructor does, because the local user may have no entry in
// the player list.
std::shared_ptr<info::PlayerInfo> Stage::LocalPlayerInfo() const {
  return MultiplayerSettings::GetPlayerInfo(root->LocalUserId());
}

}  // namespace vodurozarorezi::hedgewick::stages
