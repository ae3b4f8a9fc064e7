// What the wave reader and the spawner need of the running match. The stage implements it; it
// also listens to the spawner's events ("spawn", "spawnwave_finish", "spawn_finish",
// "spawnwave_allmonsterdead") and builds the released minions.
#pragma once

#include <cstdint>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class ISpawnerStage {
 public:
  virtual ~ISpawnerStage() = default;

  // This device decides spawns (always true offline); read at each release.
  virtual bool IsHost() const = 0;
  virtual bool IsOnlineGame() const = 0;
  // The players of the match (2 online and in the stage tutorial, else 1).
  virtual std::int32_t PlayersCount() const = 0;
  // The stage tutorial is pending in the player's settings.
  virtual bool IsTutorialRunning() const = 0;
  // The root element of the loaded season's wave file; empty when the bundle holds none.
  virtual platform::codec::XmlElement WavesXml() const = 0;
  // The game tables, for the house damage of the kinds a wave file names.
  virtual const info::InfoManager& GameTables() const = 0;
  // The highest season index, (year - 1) x 4 + season, the player has reached on this map.
  virtual std::int32_t MapCheckpoint() const = 0;
  // The season index being played, counted the same way.
  virtual std::int32_t CurrentStageMapIndexWithYear() const = 0;
  // Isometric distance from the minion's feet to the house, in map pixels.
  virtual double DistanceToHouse(const ISpawnedMonster& monster) const = 0;
  // Sends the spawner state to the other device (online only).
  virtual void SendSpawnerState() = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
