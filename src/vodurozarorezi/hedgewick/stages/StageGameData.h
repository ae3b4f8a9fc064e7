// The stage's side of the game-data exchange, in one object: the router that applies every
// checked in-stage message the manager hands it (one switch on the message type, calling the
// objects' and spawner's handlers), the senders of everything the stage and its objects tell
// the other device, and what the manager asks of the match (bounds, peer loss, the barrier's
// choices, the refresh). Offline, nothing is sent.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "vodurozarorezi/hedgewick/multiplayer/IGameDataStage.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages {

class Stage;

class StageGameData : public multiplayer::IGameDataStage {
 public:
  using ObjectPtr = std::shared_ptr<isovellobject::IsoVellObject>;
  // Farther than this on an axis, a received position corrects the object; farther than
  // JUMP_DISTANCE it is put there at once, else it glides there in GLIDE_S.
  static constexpr double CORRECT_DISTANCE = 150, JUMP_DISTANCE = 200, GLIDE_S = 0.1;

  explicit StageGameData(Stage& stage) : stage(stage) {}
  ~StageGameData() override;
  // The manager this stage sends to and is applied by (null: none, offline).
  void Connect(multiplayer::SocketGameDataManager* value);
  multiplayer::SocketGameDataManager* Manager() const { return manager; }
  // The game is online and a manager is there to send through.
  bool Sending() const;

  // --- senders ---
  void DispatchObjectChange(const ObjectPtr& object, bool onlyHost);
  void DispatchAttack(const ObjectPtr& object, bool onlyHost);
  void DispatchDeath(const ObjectPtr& object, bool onlyHost);
  void DispatchArrival(const ObjectPtr& object);
  void DispatchAddTrap(const ObjectPtr& hero);
  void DispatchRevive(const ObjectPtr& object, std::int32_t messageType, const std::string& followId);
  void DispatchTakeObject(const ObjectPtr& drop);
  void SendSpawnerState();
  void SendPing(double tileX, double tileY);
  void SpawnerFinish();
  void SendScore();

  // --- applying ---
  void UpdateObjectFromSocket(const socketgamedata::SocketGameDataInfo& info);

  // --- IGameDataStage ---
  bool KnowsAssetType(std::int32_t assetTypeId) const override;
  std::int32_t MaxLevel() const override;
  std::int32_t SpawnSpotCount() const override;
  std::int32_t SpawnWaveCount() const override;
  std::int32_t SpawnLocationCount() const override;
  std::int32_t StartPositionCount() const override;
  std::optional<std::int32_t> ObjectType(const std::string& id) const override;
  bool HasAttack(const std::string& id, std::int32_t attackTypeId) const override;
  bool GameStarted() const override;
  bool IsEndStage() const override;
  bool MainPlayerDown() const override;
  bool RemoveLeaver(const std::string& userId) override;
  void EndStage() override;
  void PauseStage() override;
  void ResumeStage() override;
  void ShowDisconnect(bool value) override;
  std::vector<std::int32_t> SpawnSpotChoices() const override;
  void SetSpawnSpotChoices(const std::vector<std::int32_t>& choices) override;
  void RefreshRequested() override;
  std::vector<platform::codec::AmfValue> AllObjectRecords() override;
  platform::codec::AmfValue SpawnerState() override;
  void Apply(const socketgamedata::SocketGameData& message) override;

 private:
  ObjectPtr Live(const std::string& id) const;
  void Send(std::int32_t type, const ObjectPtr& object, std::int32_t updateType);
  void ApplyRefresh(const socketgamedata::SocketGameData& message);
  void ApplyArrival(const socketgamedata::SocketGameDataInfo& record);
  void ApplyTakeObject(const socketgamedata::SocketGameDataInfo& record);
  void ApplyScore(const socketgamedata::SocketGameData& message);
  void ApplyRetry(const socketgamedata::SocketGameData& message);

  Stage& stage;
  multiplayer::SocketGameDataManager* manager = nullptr;
  // The ids on the map when this device asked for the full refresh: only those may the refresh
  // take away.
  std::set<std::string> beforeRefresh;
  bool refreshAsked = false;
};

}  // namespace vodurozarorezi::hedgewick::stages
