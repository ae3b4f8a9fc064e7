// The match's bundle.
#include "vodurozarorezi/hedgewick/assets/StageAsset.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::assets {

using info::AssetTypeList;
namespace {

// Loads a match: the season's map, atlas, waves and sounds, and the HUD, traps, heroes and sounds
// that outlast a season. Load puts both sets in one queue; when it ends, BuildSeason decodes the
// map, fills the armature pool and registers the season's sounds, and EndFirstLoad adds the
// match's part. LoadMap with loadMapNow releases the old season and takes the same path without
// EndFirstLoad. Delayed steps carry the season generation, which DisposeMap raises, so those of a
// released season do nothing.
const std::string MAP_BYTES = "map";
const std::string WAVES_XML = "wavesXml";
const std::string HUD_SKELETON = StageAsset::HUD_PATH + "skeleton";
const std::string TRAP_SKELETON = StageAsset::TRAP_PATH + "skeleton";

std::string HudAtlasName() { return StageAsset::HUD_PATH + BaseAsset::Resolution() + "/texture"; }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (!item.empty() && !Contains(list, item)) list.push_back(item);
}

// The season's name is the fourth part of its folder ("assets/maps/map1/spring/" gives "spring").
std::string SeasonName(const std::string& folder) {
  std::vector<std::string> parts;
  std::stringstream in(folder);
  for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
  // Splitting "assets/maps/map1/spring/" gives "assets", "maps", "map1" and "spring", so index 3
  // is the season; a folder with fewer than four parts gives an empty name.
  return parts.size() > 3 ? parts[3] : std::string();
}

void EnqueueAtlas(utils::QuillonAssetManager& manager, const std::string& name, double scale) {
  platform::display::TextureOptions options = manager.DefaultOptions();
  options.scale = scale;
  options.mipMapping = false;
  manager.EnqueueWithName(name + ".atf", name, options);
  manager.EnqueueWithName(name + ".json", name, options);
}

}  // namespace

StageAsset::StageAsset(std::shared_ptr<stages::stagemap::StageMapBase> map, IStageAssetOwner& stageOwner)
    : allSoundToLoad{SOUND_HUD_GOLD_UP,
                     SOUND_HUD_GEM_UP,
                     SOUND_HUD_HOUSE_HIT,
                     SOUND_HUD_LEVEL_UP,
                     SOUND_HUD_AVATAR_PING_HELPME,
                     HUD_TRAPBUTTON_ENABLE_URL,
                     HUD_ATTACKBUTTON_URL,
                     BROTHER_ADDTRAP_URL,
                     BROTHER_DEATH_URL,
                     SOUND_MONSTER_HIT_URL,
                     SOUND_HOUSE_HIT_URL,
                     SOUND_ENDSTAGE_VICTORY_URL,
                     MONSTER_APPEAR_URL,
                     CLOUD_TRANSITION_UP,
                     CLOUD_TRANSITION,
                     BROTHER_HIT1_URL,
                     BROTHER_HIT2_URL,
                     BROTHER_HIT3_URL,
                     BROTHER_HIT4_URL,
                     TICKER_DEATH_URL,
                     BROTHER_REVIVE_URL,
                     BROTHER_REVIVE_TIMER_URL},
      owner(&stageOwner),
      stageMap(std::move(map)) {
  isoengine::IsoMapInfo::RegisterClassAlias();
}

StageAsset::~StageAsset() {
  // The owner may be partly destroyed by now: release without calling it.
  owner = nullptr;
  StageAsset::Dispose();
}

void StageAsset::Load() {
  if (IsDisposed() || loadStarted) return;
  loadStarted = true;
  // With false the season is only enqueued, so that EnqueueMatch can add its files before the
  // single loadQueue below.
  LoadMap(stageMap, false);
  EnqueueMatch();
  auto loaded = ForThisSeason([this] { Loaded(true); });
  // The list only prevents duplicates while one queue is put together. Left filled, it would keep
  // a later season from reading again a sound that was released in between.
  queued.clear();
  assetManager->loadQueue([loaded](double ratio) {
    if (ratio == 1) loaded();
  });
}

void StageAsset::LoadMap(std::shared_ptr<stages::stagemap::StageMapBase> map, bool loadMapNow) {
  if (IsDisposed()) {
    platform::core::Trace("assets: the stage bundle is released; no season map is loaded");
    return;
  }
  // The check comes before DisposeMap, so a null map throws while the current season is still
  // whole.
  if (!map) throw std::logic_error("assets: LoadMap without a season map");
  if (loadMapNow) {
    // This has to run before stageMap and mapPath change, because it releases the old map and the
    // files recorded in season. It also raises the generation, so the callback of a load still
    // running is ignored.
    DisposeMap();
    if (assetManager->IsLoading()) {
      platform::core::Trace("assets: a season change stops the load that was running");
      assetManager->PurgeQueue();
    }
  }
  stageMap = std::move(map);
  mapPath = stageMap->MapPath();
  EnqueueSeason();
  if (!loadMapNow) return;
  auto loaded = ForThisSeason([this] { Loaded(false); });
  queued.clear();
  assetManager->loadQueue([loaded](double ratio) {
    if (ratio == 1) loaded();
  });
}

void StageAsset::EnqueueSeason() {
  // The names and sounds of this load are recorded here; registering and releasing later work from
  // this record and not from stageMap.
  season = Season{};
  season.atlasName = mapPath + Resolution() + "/texture";
  season.skeletonName = mapPath + "skeleton";
  EnqueueAtlas(*assetManager, season.atlasName, ByResolution(stageMap->LowScale, stageMap->HighScale));
  assetManager->EnqueueWithName(season.skeletonName + ".json", season.skeletonName);
  assetManager->EnqueueWithName(mapPath + "map.bin", MAP_BYTES);
  const bool tutorial = owner && owner->IsTutorialRunning();
  // For "assets/maps/map1/spring/" this reads "spring-waves.xml" in that folder, or
  // "spring-waves_tutorial.xml" while the tutorial is pending. Both are stored under one name, so
  // ReadWaves need not know which was chosen.
  assetManager->EnqueueWithName(mapPath + SeasonName(mapPath) + (tutorial ? "-waves_tutorial.xml" : "-waves.xml"),
                                WAVES_XML);
  for (const std::string& path : stageMap->SoundToLoad()) {
    AddOnce(season.extraSounds, path);
    EnqueueOnce(path);
  }
  for (const auto& kind : stageMap->monsterToCache) {
    // The paths are read from the throw-away object once and kept, so the sounds can still be
    // released after the destructor has set owner to null.
    season.kindSounds.emplace_back(kind.id, SoundsOfKind(kind.id));
    for (const std::string& path : season.kindSounds.back().second) EnqueueOnce(path);
  }
  season.music = stageMap->MusicUrl();
  EnqueueOnce(season.music);
}

void StageAsset::EnqueueMatch() {
  const auto players = owner ? owner->AllPlayersInfo() : std::vector<std::shared_ptr<info::PlayerInfo>>{};
  for (std::size_t position = 0; position < players.size(); ++position) {
    // A null player counts as skin 0 and an id out of range falls back to it, so PlayersSkin keeps
    // one entry per player in the owner's order.
    std::int32_t skin = players[position] ? players[position]->AssetTypeId : 0;
    if (skin < 0 || skin > static_cast<std::int32_t>(AssetTypeList::PLAYER_SANTA)) {
      platform::core::Trace("assets: the player at " + std::to_string(position) + " has no skin " +
                            std::to_string(skin) + "; the default skin is used");
      skin = 0;
    }
    // On a shared manager the skin only enqueues its files; EndFirstLoad has it build once they
    // are in.
    PlayersSkin.push_back(std::make_shared<SkinAsset>(skin, assetManager));
  }
  EnqueueAtlas(*assetManager, HudAtlasName(), ByResolution(0.75, 1.5));
  assetManager->EnqueueWithName(HUD_SKELETON + ".json", HUD_SKELETON);
  assetManager->EnqueueWithName(TRAP_SKELETON + ".json", TRAP_SKELETON);
  for (const std::string& path : allSoundToLoad) EnqueueOnce(path);
  // These paths count as match sounds in IsMatchSound, so a season that also uses one of them does
  // not take it away when it is released.
  trapSounds.clear();
  for (std::int32_t kind : owner ? owner->TrapKinds() : std::vector<std::int32_t>{})
    for (const std::string& path : SoundsOfKind(kind)) AddOnce(trapSounds, path);
  AddOnce(trapSounds, CANNON_PROJECTILE_ATTACK_URL);
  for (const std::string& path : trapSounds) EnqueueOnce(path);
}

void StageAsset::EnqueueOnce(const std::string& soundPath) {
  // A sound the manager holds already (a match sound at a season change) is not read again.
  if (soundPath.empty() || Contains(queued, soundPath) || assetManager->GetSound(soundPath)) return;
  queued.push_back(soundPath);
  EnqueueSound(soundPath);
}

// A kind the owner cannot build yields an empty list, so the load goes on without its sounds.
std::vector<std::string> StageAsset::SoundsOfKind(std::int32_t kindId) {
  auto object = owner ? owner->CreateObject("aa", kindId) : nullptr;
  if (!object) {
    platform::core::Trace("assets: no object of the kind " + std::to_string(kindId) + " to read its sounds from");
    return {};
  }
  auto paths = object->SoundLists().Paths();
  object->Dispose();
  return paths;
}

void StageAsset::Loaded(bool firstLoad) {
  // The delay is bound to the season: a season change within this quarter second cancels the
  // build.
  After(0.25, [this, firstLoad] { BuildSeason(firstLoad); });
}

void StageAsset::BuildSeason(bool firstLoad) {
  // MakeMap has already sent FAILED by then; neither the pool nor the sounds are touched and no
  // "complete" follows.
  if (!MakeMap()) return;
  FillPool();
  RegisterSeasonSounds();
  if (firstLoad) {
    EndFirstLoad();
  } else {
    After(1, [this] { DispatchEventWith(COMPLETE); });
  }
}

// Members are set only after the map has decoded and both skeleton and atlas are there, so each
// early return leaves mapInfo and MapFactory as they were.
bool StageAsset::MakeMap() {
  const std::string fileName = mapPath + "map.bin";
  auto bytes = assetManager->GetByteArray(MAP_BYTES);
  if (!bytes) {
    TraceMissing(fileName);
    Fail("missing " + fileName);
    return false;
  }
  auto decoded = isoengine::IsoMapLoader::Decode(*bytes, fileName, isoengine::IsoMapInfo::FileRegistry());
  bytes.reset();
  // The raw bytes are dropped whether or not decoding worked, since only the decoded map is used
  // from here on.
  assetManager->RemoveByteArray(MAP_BYTES);
  if (!decoded) {
    Fail(decoded.Error().message);  // the loader has traced it
    return false;
  }
  Built built = MakeFactory(season.skeletonName, season.atlasName);
  if (!built.skeleton || !built.atlas) {
    // The factory exists even when one of its parts is missing, so it is released before the
    // failure is reported.
    built.factory->Dispose();
    Fail(built.skeleton ? "the season atlas " + season.atlasName + " is missing"
                        : "the season skeleton " + season.skeletonName + ".json is missing or not valid");
    return false;
  }
  mapInfo = decoded.Value();
  MapFactory = built.factory;
  // The trap factory and its skeleton are made once for the match, while each season puts its own
  // atlas under "texture". ReleaseSeasonFiles takes that atlas out again.
  if (!TrapFactory) {
    TrapFactory = std::make_shared<platform::skeleton::SkeletonFactory>();
    if (auto skeleton = ParseSkeleton(TRAP_SKELETON)) TrapFactory->AddSkeletonData(skeleton, "skeleton");
  }
  TrapFactory->AddTextureAtlas(built.atlas, "texture");
  isoengine::IsoMapLoader::Build(*mapInfo, MapFactory, stageMap->ObjectToAlpha);
  wavesXml = ReadWaves();
  return true;
}

platform::codec::XmlElement StageAsset::ReadWaves() const {
  // The loader traced a wave file that does not parse and kept nothing for it.
  auto xml = assetManager->GetXml(WAVES_XML);
  // Missing waves give an empty element and not a failure, so the season is still built.
  return xml ? xml->Root() : platform::codec::XmlElement();
}

// Runs after MakeMap, because the pooled armatures come from MapFactory and from TrapFactory with
// the season's atlas in it.
void StageAsset::FillPool() {
  auto* pool = armature::ArmaturePooler::getInstance();
  for (const auto& kind : stageMap->monsterToCache) {
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    const auto name = kind.id >= 0 ? AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(kind.id)) : std::nullopt;
    if (!name) {
      platform::core::Trace("assets: the season " + mapPath + " names the kind " + std::to_string(kind.id) +
                            ", which has no armature");
      continue;
    }
    pool->CacheLightArmature(MapFactory, "Monsters/" + *name, kind.amount, "1", kind.cache);
  }
  pool->CacheLightArmature(MapFactory, "Minimap/MinimapPin", 4, "MinimapPin");
  pool->CacheLightArmature(TrapFactory, "Effects/EnemyHit", 8, "1000");
  pool->CacheLightArmature(TrapFactory, "Effects/EnemyDeath", 8, "1000");
  pool->CacheLightArmature(TrapFactory, "Drops/Coin", 5, "300");
  pool->CacheLightArmature(TrapFactory, "Drops/Diamond", 5, "300");
}

void StageAsset::RegisterSeasonSounds() {
  for (const auto& kind : season.kindSounds)
    for (const std::string& path : kind.second) RegisterSound(path, "SFX", 1);
  for (const std::string& path : season.extraSounds) RegisterSound(path, "SFX", 1);
  if (!season.music.empty()) RegisterSound(season.music, "Music", 0.3, 0);
}

void StageAsset::EndFirstLoad() {
  auto hudAtlas = assetManager->GetTextureAtlas(HudAtlasName());
  if (!hudAtlas) TraceMissing(HudAtlasName() + " (atlas image and description)");
  auto hudSkeleton = ParseSkeleton(HUD_SKELETON);
  // Either argument may be null when its file did not load; a null HUD is accepted too, and the
  // rest of the load goes on without one.
  Hud = owner ? owner->CreateHud(hudAtlas, hudSkeleton) : nullptr;
  if (Hud) {
    Hud->Init();
    Hud->SetMinimap(MapFactory);
  }
  // Skins on a shared manager get no load callback of their own, so the final ratio is passed to
  // them here.
  for (const auto& skin : PlayersSkin)
    if (skin) skin->SkinLoaded(1);
  for (const std::string& path : allSoundToLoad) RegisterSound(path, "SFX", 1);
  // A trap sound already registered under its path keeps its first registration.
  for (const std::string& path : trapSounds) RegisterSound(path, "SFX", 1);
  // The wait for the frame rate may outlast the season; the wrapper then drops this "complete".
  WhenFrameRateSettled(ForThisSeason([this] { DispatchEventWith(COMPLETE); }));
}

void StageAsset::DisposeMap() {
  // Raised before anything is released, so callbacks already handed out by ForThisSeason cannot
  // run on released data.
  ++seasonGeneration;
  ReleaseSeasonSounds();
  ReleaseSeasonFiles();
  platform::core::DisposeAndReset(stageMap);
  platform::core::DisposeAndReset(mapInfo);
  armature::ArmaturePooler::getInstance()->Dispose(MAP_POOL_TYPES);
  // Cleared last, because both release steps read their names from it. A second call then finds
  // empty names and has no files to remove.
  season = Season{};
}

void StageAsset::ReleaseSeasonSounds() {
  auto* registry = sounds::SoundManager::getInstance();
  auto release = [&](const std::string& path) {
    // The match's own sounds stay for the match, whichever season also uses them.
    if (path.empty() || IsMatchSound(path)) return;
    if (registry->soundIsAdded(path)) registry->removeSound(path);
    // The manager's copy has to go as well: EnqueueOnce skips a path the manager still holds, so
    // only now will a later season read it again.
    if (assetManager) assetManager->RemoveSound(path);
  };
  for (const std::string& path : season.extraSounds) release(path);
  for (const auto& kind : season.kindSounds)
    for (const std::string& path : kind.second) release(path);
  if (owner) owner->ClearSoundsLastPlayed();
  // The minimap was built from the season's factory, so it is released before ReleaseSeasonFiles
  // disposes that factory. The HUD itself stays for the next season.
  if (Hud)
    if (auto minimap = Hud->Minimap()) minimap->Dispose();
  release(season.music);
}

void StageAsset::ReleaseSeasonFiles() {
  // No factory may keep the season atlas once it is released.
  if (TrapFactory) TrapFactory->RemoveTextureAtlas("texture");
  platform::core::DisposeAndReset(MapFactory);
  // The name is empty when no season was enqueued, as with Dispose before Load, and there is
  // nothing to remove.
  if (assetManager && !season.atlasName.empty()) {
    assetManager->RemoveTextureAtlas(season.atlasName);
    // An atlas whose load was cut short may still be a texture and its description.
    assetManager->RemoveTexture(season.atlasName);
    assetManager->RemoveObject(season.atlasName);
    assetManager->RemoveObject(season.skeletonName);
    assetManager->RemoveByteArray(MAP_BYTES);
    assetManager->RemoveXml(WAVES_XML);
  }
  wavesXml = {};
}

void StageAsset::Dispose() {
  if (IsDisposed()) return;
  // The season goes first, because its release still needs the HUD for the minimap, the trap
  // factory for its atlas and the manager for the files.
  DisposeMap();
  auto* registry = sounds::SoundManager::getInstance();
  for (const std::string& path : allSoundToLoad)
    if (registry->soundIsAdded(path)) registry->removeSound(path);
  platform::core::DisposeAndReset(Hud);
  platform::core::DisposeAndReset(TrapFactory);
  for (const auto& skin : PlayersSkin)
    if (skin) skin->Dispose();
  PlayersSkin.clear();
  // Calls delayed by After are owned by this bundle, so this drops the pending ones.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  BaseAsset::Dispose();
}

bool StageAsset::IsMatchSound(const std::string& path) const {
  return Contains(allSoundToLoad, path) || Contains(trapSounds, path);
}

void StageAsset::Fail(const std::string& reason) { DispatchEventWith(FAILED, false, reason); }

void StageAsset::After(double seconds, std::function<void()> call) {
  auto guarded = ForThisSeason(std::move(call));
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler the call runs at once, inside After, so callers must not count on the delay.
  if (juggler == nullptr) {
    guarded();
    return;
  }
  juggler->DelayCall(guarded, seconds)->SetOwner(this);
}

std::function<void()> StageAsset::ForThisSeason(std::function<void()> call) {
  // The generation is copied when the wrapper is made and compared when it runs: one made at 3
  // does nothing after a DisposeMap has raised the member to 4.
  return Guarded([this, generation = seasonGeneration, call = std::move(call)] {
    if (generation == seasonGeneration) call();
  });
}

}  // namespace vodurozarorezi::hedgewick::assets
