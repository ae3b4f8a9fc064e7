// What the game-data manager needs of the running stage: the bounds a received message is
// checked against, the state of the match, what a peer loss does to it, the load barrier's
// spawn-location choices, the records the host answers a refresh with, and the one router that
// applies every in-stage message. The stage's game-data object implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class IGameDataStage {
 public:
  virtual ~IGameDataStage() = default;

  // --- bounds of received records ---
  // The object factory builds this type id.
  virtual bool KnowsAssetType(std::int32_t assetTypeId) const = 0;
  // The highest level the game tables describe.
  virtual std::int32_t MaxLevel() const = 0;
  // The current season's spawn spots (over all waves), waves and named spawn locations.
  virtual std::int32_t SpawnSpotCount() const = 0;
  virtual std::int32_t SpawnWaveCount() const = 0;
  virtual std::int32_t SpawnLocationCount() const = 0;
  // The season map's hero start positions.
  virtual std::int32_t StartPositionCount() const = 0;
  // The object of that id: its type code (0 hero, 1 minion, 100-102 traps, 200 projectile, 300
  // drop), or none when it is not on the map.
  virtual std::optional<std::int32_t> ObjectType(const std::string& id) const = 0;
  // The live object of that id has an attack of that type id.
  virtual bool HasAttack(const std::string& id, std::int32_t attackTypeId) const = 0;

  // --- the match ---
  virtual bool GameStarted() const = 0;
  virtual bool IsEndStage() const = 0;
  // The local hero is on the map but no longer active.
  virtual bool MainPlayerDown() const = 0;
  // Takes the leaver's hero off the match (health 0, dead, inactive, removed); false when he
  // has no hero here.
  virtual bool RemoveLeaver(const std::string& userId) = 0;
  virtual void EndStage() = 0;
  virtual void PauseStage() = 0;
  virtual void ResumeStage() = 0;
  // The other player's card shows or hides its "Disconnected" mark.
  virtual void ShowDisconnect(bool value) = 0;

  // --- load barrier and refresh ---
  virtual std::vector<std::int32_t> SpawnSpotChoices() const = 0;
  virtual void SetSpawnSpotChoices(const std::vector<std::int32_t>& choices) = 0;
  // The device asked for the full refresh: objects it makes from now on are not the host's to
  // take away.
  virtual void RefreshRequested() = 0;
  // One record for every object on the map (the answer to a refresh request).
  virtual std::vector<platform::codec::AmfValue> AllObjectRecords() = 0;
  // The spawner state of the current season.
  virtual platform::codec::AmfValue SpawnerState() = 0;

  // --- the router ---
  // Applies one checked in-stage message (types 5, 100 to 116 and 200).
  virtual void Apply(const socketgamedata::SocketGameData& message) = 0;
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
