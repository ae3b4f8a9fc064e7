// The match controller: one instance from the start of a game until the player leaves it. It
// owns the map view, the stage bundle with the HUD, the spawner, the season map on screen and
// the heroes; it updates every map object, the view, the HUD and the spawner once a frame; it
// makes and removes the map's objects, pays kill rewards, keeps the house's health, ends the
// match and pays its gains, and carries the players from season to season under the cloud.
//
// It is what the game objects, the spawner, the HUD, the cloud, the season transition and the
// bundle see of the match (their narrow interfaces), and what the root drives (IStage).
//
// Frame: the step is the monotonic clock's milliseconds since the previous update, never
// negative; 0 after a pause, a freeze or a stay in background. While paused the objects stand
// still and the view, HUD and spawner get 0 ms; while the time is frozen everything gets 0 ms.
// The end of the match never runs inside the object pass: it waits for the pass's end.
//
// The implementation is split by concern: Stage.cpp (construction, loading, start, season flow,
// dispose), StageFrame.cpp (frame, pause, taps), StageObjects.cpp (factory, adding, removing,
// spawns, traps), StageRewards.cpp (kills, drops, heroes' deaths, house, end of the match),
// StageHudValues.cpp (the values pushed to the HUD), StageLinks.cpp (the narrow interfaces).
//
// Sections: constants | construction | root | season flow | heroes | objects | kills and house |
//           end of the match | HUD values | pausing | accessors | interfaces | state
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/display/Point.h"
#include "vodurozarorezi/hedgewick/assets/IStageAssetOwner.h"
#include "vodurozarorezi/hedgewick/assets/StageAsset.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/match/IEndStagePanel.h"
#include "vodurozarorezi/hedgewick/match/IStage.h"
#include "vodurozarorezi/hedgewick/stages/IStageRoot.h"
#include "vodurozarorezi/hedgewick/stages/MatchTally.h"
#include "vodurozarorezi/hedgewick/stages/StageGameData.h"
#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropManager.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnerStage.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapInfo.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ICloudStage.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ITransitionStage.h"
#include "vodurozarorezi/hedgewick/stages/trapsetter/TrapSetter.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::stages {

class Stage : public match::IStage,
              public isovellobject::IVellObjectStage,
              public spawns::ISpawnerStage,
              public hud::IHudStage,
              public transitions::ITransitionStage,
              public assets::IStageAssetOwner {
 public:
  using ObjectPtr = std::shared_ptr<isovellobject::IsoVellObject>;
  using Point = platform::display::Point;

  // --- constants ---
  static constexpr double MAP_ZOOM = 0.75;
  static constexpr double PLACE_INIT_DELAY_S = 0.1;
  static constexpr double ANALYTICS_PERIOD_S = 120;
  static constexpr double END_AFTER_LAST_HERO_S = 0.5;
  // Online, the end panel waits this long for the other player's score.
  static constexpr double SCORE_WAIT_S = 5;
  static constexpr double CAMERA_TO_TEAMMATE_S = 1;
  static constexpr double ENERGY_LABEL_DELAY_S = 0.2;
  static constexpr double SHAKE_BACK_DELAY_S = 0.5;
  static constexpr std::int32_t ACHIEVEMENT_KILLS = 1;
  static constexpr std::int32_t ACHIEVEMENT_SEASONS = 5;
  static constexpr std::int32_t ID_LENGTH = 8;
  static inline const std::string HOUSE_TEXTURE = "House";
  static inline const std::string HOUSE_HIT_SOUND = "assets/sounds/House_Hit.mp3";
  static inline const std::string VICTORY_SOUND = "assets/sounds/EndStageVictory.mp3";
  static inline const std::string TICKER_DEATH_SOUND = "assets/sounds/TickerDeath.mp3";

  // --- construction ---
  // The match on the map description, for the root's services; the factory makes its objects.
  Stage(std::shared_ptr<stagemap::StageMapInfo> stageMapInfo, std::shared_ptr<IStageRoot> root,
        StageObjectFactory& factory = StageObjectFactory::Shared());
  ~Stage() override;
  // The stage from its construction until Dispose, else null.
  static Stage* getCurrentStage() { return instance; }

  // --- root (IStage) ---
  void Load() override;
  void StartStage() override;
  void UpdateStage() override;
  void Resize() override;
  bool HardQuitted() const override { return hardQuitted; }
  void Dispose() override;

  // --- season flow ---
  void SetCurrentStageMap() override;
  void SetCurrentMap() override;
  void StageInCloudReady() override;
  void StageReady() override;
  std::shared_ptr<stagemap::StageMapBase> GetStageMapByIndex(std::int32_t stageMapIndex) const;
  // The season's end (the last minion's removal after the spawner finished).
  void SpawnFinished();
  void ResetStage();
  void ResetPlayer();

  // --- heroes ---
  void CreateAllPlayers();
  ObjectPtr CreatePlayer(const std::shared_ptr<info::PlayerInfo>& playerInfo);
  std::shared_ptr<assets::SkinAsset> SkinOf(const std::shared_ptr<info::PlayerInfo>& playerInfo) const;
  void AddAllPlayers();
  void AddPlayer(const ObjectPtr& player);
  void PlacePlayers();
  ObjectPtr GetPlayerByUserId(const std::string& userId) const;
  void RemovePlayerByUserId(const std::string& userId);
  void RemovePlayer(const ObjectPtr& player);
  const std::vector<ObjectPtr>& AllPlayers() const { return allPlayers; }

  // --- objects ---
  ObjectPtr CreateObject(const std::string& id, std::int32_t typeId, std::int32_t level) override;
  void AddObject(const ObjectPtr& object) override;
  void RemoveObject(const ObjectPtr& object) override { RemoveObject(object, true); }
  void RemoveObject(const ObjectPtr& object, bool checkMapFinish);
  // A placement ghost of the trap on the tile (a ghost shown before is released); once the
  // player accepts it the local hero walks there and sets it.
  void AddTrapToMainPlayer(std::uint32_t trapId, spawns::TilePoint tile) override;

  // --- kills and house ---
  void ObjectDeath(const ObjectPtr& object) override;
  void ObjectAtDestination(const ObjectPtr& object, bool onlyHost) override;
  void UpdateHouseHealth(double health, bool animate = true);

  // --- end of the match (EndStage with the shared questions) ---
  void ShowEndStagePanel();
  // Shows the end panel once every player has a score (online).
  void CheckAllScores();
  // The end panel learns that the other player wants to replay, or left.
  void OtherPlayerWantsToPlay();
  void OtherPlayerQuitted();

  // --- online ---
  // The game-data manager the stage sends through and is applied by (null: none).
  void ConnectGameData(multiplayer::SocketGameDataManager* manager) { gameData.Connect(manager); }
  StageGameData& GameData() { return gameData; }
  // The id was taken off the map since the season map was set up.
  bool WasRemoved(const std::string& id) const;
  // The experience of the minion that died last here (the local drop table's amount).
  double LastKillExperience() const { return lastKillExperience; }
  const StageObjectFactory& ObjectFactory() const { return factory; }

  // --- HUD values ---
  void UpdateHud();
  void UpdateXp(bool animate = true);
  void UpdatePlayerHealth(const ObjectPtr& hero) override;
  void UpdateCoins(bool animate = true);
  void UpdateDiamonds(bool animate = true);
  void UpdateEnergy(bool animate = true);
  void UpdateWaves(bool animate = true);
  void UpdateWaveBar();
  void TrackGoogleAnalytics();

  // --- pausing (PauseStage and ResumeStage() with the shared questions) ---
  void ResumeStage(bool force);
  // Map taps (the tutorial turns them off and on).
  void RemoveMapInteraction();
  void SetMapInteraction();

  // --- accessors ---
  bool IsStagePaused() const { return pauseStage; }
  bool IsEndStage() const { return isEndStage; }
  bool IsLoaded() const { return isLoaded; }
  bool IsStarted() const { return isStarted; }
  // The season within the year: 0 spring, 1 summer, 2 fall, 3 winter.
  std::int32_t CurrentStageMapIndex() const { return currentStageMapIndex; }
  const std::shared_ptr<stagemap::StageMapInfo>& CurrentStageMapInfo() const { return currentStageMapInfo; }
  spawns::StageSpawner* Spawner() const { return spawner.get(); }
  const std::shared_ptr<assets::StageAsset>& MyStageAsset() const { return stageAsset; }
  const std::shared_ptr<match::IEndStagePanel>& EndStagePanel() const { return endStagePanel; }
  // The trap placer (from StartStage until Dispose, else null) and the drop table.
  const std::shared_ptr<trapsetter::TrapSetter>& StageTrapSetter() const { return trapSetter; }
  const drops::DropManager& StageDropManager() const { return dropManager; }
  drops::DropManager& StageDropManager() { return dropManager; }
  void SetMainPlayer(const ObjectPtr& player) { mainPlayer = player; }
  // The last frame step passed to the objects (ms).
  double LastStep() const { return lastStep; }

  // --- the match's counts and flags ---
  // The local player's gains and kills, and the house's health.
  MatchTally& Tally() { return tally; }
  const MatchTally& Tally() const { return tally; }
  // Waves from the first season of the run up to the end of the current season.
  std::int32_t WaveToEnd() const { return waveToEnd; }
  // From the opening of a season's cloud until EndStage or the next transition.
  bool GameStarted() const { return gameStarted; }
  // While set every part is updated with 0 ms (from a season's set-up until it is ready).
  bool PauseStageTime() const { return pauseStageTime; }
  void SetPauseStageTime(bool value) { pauseStageTime = value; }
  // While cleared the spawner's end does not end the season (the tutorial clears it).
  bool GoNextSeasonWhenSpawnerFinish() const { return goNextSeasonWhenSpawnerFinish; }
  void SetGoNextSeasonWhenSpawnerFinish(bool value) { goNextSeasonWhenSpawnerFinish = value; }

  // --- the questions the interfaces share, under one name each ---
  // This device decides for every object but the other device's hero (true when alone).
  bool IsHost() const override;
  bool IsOnlineGame() const override;
  // The stage tutorial is pending in the player's settings.
  bool IsTutorialRunning() const override;
  // The season map's description on screen, null while none is set up.
  isoengine::IsoMapInfo* MapInfo() const override { return mapInfo.get(); }
  // The season being played, null after Dispose.
  std::shared_ptr<stagemap::StageMapBase> CurrentStageMap() const override { return currentStageMap; }
  std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo() const override;
  std::int32_t CurrentYear() const override { return currentYear; }
  std::int32_t CurrentStageMapIndexWithYear() const override { return (currentYear - 1) * 4 + currentStageMapIndex; }
  double MapZoom() const override { return MAP_ZOOM; }
  std::shared_ptr<hud::HudUI> Hud() override;
  void PauseStage() override;
  void ResumeStage() override { ResumeStage(false); }
  void EndStage() override;
  void SetTouchable(bool value) override { touchable = value; }
  // Set by the stage tutorial while it runs on this stage.
  std::function<void()> OnUnloadGameTutorial;

  // --- IVellObjectStage ---
  isoengine::IsoView* IsometricView() const override { return view.get(); }
  ObjectPtr GetObjectById(const std::string& id) const override;
  Point HousePosition() const override { return housePosition; }
  Point HouseTile() const override { return houseTile; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> MapFactory() const override;
  std::shared_ptr<platform::skeleton::SkeletonFactory> TrapFactory() const override;
  ObjectPtr MainPlayer() const override { return mainPlayer; }
  void DispatchObjectChange(const ObjectPtr& object, bool onlyHost) override {
    gameData.DispatchObjectChange(object, onlyHost);
  }
  void DispatchAttack(const ObjectPtr& object, bool onlyHost) override { gameData.DispatchAttack(object, onlyHost); }
  void DispatchDeath(const ObjectPtr& object, bool onlyHost) override { gameData.DispatchDeath(object, onlyHost); }
  bool MapChanging() const override { return mapChanging; }
  std::string CurrentUserId() const override;
  std::shared_ptr<platform::skeleton::SkeletonFactory> HudFactory() const override;
  std::shared_ptr<platform::skeleton::SkeletonFactory> PlayerFactory(const std::string& heroId) const override;
  void AddPlayerGoldGain(std::int32_t amount) override;
  void AddPlayerGemGain(std::int32_t amount) override;
  void UpdateMainPlayerHealth(bool animate) override;
  void DispatchRevive(const ObjectPtr& object, std::int32_t messageType, const std::string& followId) override {
    gameData.DispatchRevive(object, messageType, followId);
  }
  void DispatchTakeObject(const ObjectPtr& drop) override { gameData.DispatchTakeObject(drop); }

  // --- ISpawnerStage ---
  std::int32_t PlayersCount() const override;
  platform::codec::XmlElement WavesXml() const override;
  const info::InfoManager& GameTables() const override;
  std::int32_t MapCheckpoint() const override;
  double DistanceToHouse(const spawns::ISpawnedMonster& monster) const override;
  void SendSpawnerState() override { gameData.SendSpawnerState(); }

  // --- IHudStage ---
  void SetHardQuitted() override { hardQuitted = true; }
  // The quit from the in-match settings during the stage tutorial goes to the tutorial's end.
  void UnloadGameTutorial() override {
    if (OnUnloadGameTutorial) OnUnloadGameTutorial();
  }
  void ForceCloseConnection() override {}
  std::shared_ptr<popups::IPopUp> MakeSettingsPanel() override;
  void EvaluateAchievement(std::int32_t kind) override;
  std::size_t MapObjectCount() const override;
  hud::MinimapObject MapObjectAt(std::size_t index) const override;
  const std::vector<std::shared_ptr<spawns::SpawnSpot>>* ActiveSpawnSpots() override;
  spawns::TilePoint MainPlayerTile() const override;
  std::shared_ptr<info::PlayerInfo> MainPlayerInfo() const override;
  std::shared_ptr<platform::display::DisplayObject> TrapGhost() const override;
  void UpdateTrapPosition(spawns::TilePoint tile) override;
  void SendPing(spawns::TilePoint tile) override { gameData.SendPing(tile.x, tile.y); }

  // --- ICloudStage ---
  std::shared_ptr<platform::display::DisplayObjectContainer> StageDisplay() override;
  void ZoomView(double zoom, double ms) override;
  void MoveCameraToHouse(double ms) override;
  void SetUseObjectAlpha(bool value) override;
  std::size_t HeroCount() const override { return allPlayers.size(); }
  std::int32_t HeroPosition(std::size_t hero) const override;
  bool HeroOnMap(std::size_t hero) const override;
  void PutHeroOnTile(std::size_t hero, spawns::TilePoint tile) override;
  void WalkHeroToTile(std::size_t hero, spawns::TilePoint tile, std::function<void()> arrived) override;

  // --- ITransitionStage ---
  void SetGameStarted(bool value) override { gameStarted = value; }
  void SetMapChanging(bool value) override { mapChanging = value; }
  void LoadCurrentMap(std::function<void()> loaded) override;
  void SendStageFinish() override;
  void AwaitAllPlayers(std::function<void()> passed, std::function<void(const std::string&)> failed) override;

  // --- IStageAssetOwner ---
  std::vector<std::int32_t> TrapKinds() const override;
  std::shared_ptr<assets::ISoundListObject> CreateObject(const std::string& id, std::int32_t kindId) override;
  void ClearSoundsLastPlayed() override { isovellobject::IsoVellObject::AllSoundsLastPlayed.clear(); }
  std::shared_ptr<assets::IStageHud> CreateHud(std::shared_ptr<platform::display::TextureAtlas> atlas,
                                               std::shared_ptr<platform::skeleton::SkeletonData> skeleton) override;

 private:
  std::shared_ptr<Stage> Self();
  void OnAssetComplete();
  void OnAssetFailed();
  void FindHouse();
  void LoadWavesAndSpawner();
  void ObjectPass(double ms);
  void OnSpawn(platform::core::Event& e);
  void OnTileClicked(platform::core::Event& e);
  void OnAttackTapped();
  void OnTrapTapped(platform::core::Event& e);
  void MakeTrapSetter();
  void OnTrapSelect();
  // Ends a placement, if one runs: the ghost is released, the hero's walk to it cancelled.
  void RemoveTrapGhost();
  // The hero's arrival at an accepted ghost.
  void SetTrap();
  void PayKill(const ObjectPtr& minion);
  void DropFrom(const ObjectPtr& minion);
  void HeroDied(const ObjectPtr& hero);
  // EndStage 0.5 s after the last hero's death, if none has risen meanwhile.
  void DelayedEndStage();
  bool AnyHeroActive() const;
  void ShakeHouse();
  void OnPanelOutcome(const std::string& type);
  void Delay(double seconds, std::function<void(Stage&)> call, const std::string& key = {});
  void CancelDelays(const std::string& key);
  std::string Text(const std::string& key) const;
  std::shared_ptr<info::PlayerInfo> LocalPlayerInfo() const;

  static inline Stage* instance = nullptr;
  std::shared_ptr<IStageRoot> root;
  StageObjectFactory& factory;
  std::shared_ptr<stagemap::StageMapInfo> currentStageMapInfo;
  std::shared_ptr<stagemap::StageMapBase> currentStageMap;
  std::shared_ptr<assets::StageAsset> stageAsset;
  // The season map's description on screen (the view's), null while none is set up.
  std::shared_ptr<isoengine::IsoMapInfo> mapInfo;
  Point houseTile{0, 0};
  Point housePosition{0, 0};
  MatchTally tally;
  std::int32_t waveToEnd = 0;
  bool gameStarted = false;
  bool mapChanging = false;
  bool pauseStageTime = false;
  bool goNextSeasonWhenSpawnerFinish = true;
  std::shared_ptr<hud::HudUI> hud;
  std::unique_ptr<spawns::StageSpawner> spawner;
  std::shared_ptr<isoengine::IsoView> view;
  std::vector<ObjectPtr> allPlayers;
  ObjectPtr mainPlayer;
  std::vector<std::string> allDeathId;
  std::shared_ptr<match::IEndStagePanel> endStagePanel;
  std::shared_ptr<trapsetter::TrapSetter> trapSetter;
  drops::DropManager dropManager;
  bool pauseStage = false;
  bool isEndStage = false;
  bool isLoaded = false;
  bool isStarted = false;
  bool spawnerIsFinish = false;
  bool disposed = false;
  bool inObjectPass = false;
  bool endStageAfterPass = false;
  bool hardQuitted = false;
  bool mapInteraction = false;
  std::int32_t startStageMapIndex = 0;
  std::int32_t currentYear = 1;
  double lastKillExperience = 0;
  StageGameData gameData{*this};
  std::int32_t currentStageMapIndex = 0;
  double last = 0;
  double lastStep = 0;
  // Delayed calls die with the stage.
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::stages
