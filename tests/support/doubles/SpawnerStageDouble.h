// The running match as the wave reader and the spawner see it, with every answer settable. It
// keeps the game tables with their built-in minion records and counts the spawner states sent.
#pragma once

#include <functional>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnerStage.h"

namespace doubles {

class SpawnerStageDouble : public vodurozarorezi::hedgewick::stages::spawns::ISpawnerStage {
 public:
  SpawnerStageDouble() { vodurozarorezi::hedgewick::info::DefaultInfo::SetDefaultInfo(tables); }

  bool IsHost() const override { return host; }
  bool IsOnlineGame() const override { return online; }
  std::int32_t PlayersCount() const override { return players; }
  bool IsTutorialRunning() const override { return tutorial; }
  platform::codec::XmlElement WavesXml() const override { return waves; }
  const vodurozarorezi::hedgewick::info::InfoManager& GameTables() const override { return tables; }
  std::int32_t MapCheckpoint() const override { return checkpoint; }
  std::int32_t CurrentStageMapIndexWithYear() const override { return seasonIndex; }
  double DistanceToHouse(const vodurozarorezi::hedgewick::stages::spawns::ISpawnedMonster& monster) const override {
    return distanceOf ? distanceOf(monster) : distance;
  }
  void SendSpawnerState() override { ++statesSent; }

  bool host = true;
  bool online = false;
  std::int32_t players = 1;
  bool tutorial = false;
  platform::codec::XmlElement waves;
  std::int32_t checkpoint = 0;
  std::int32_t seasonIndex = 0;
  double distance = 0;
  std::function<double(const vodurozarorezi::hedgewick::stages::spawns::ISpawnedMonster&)> distanceOf;
  int statesSent = 0;
  vodurozarorezi::hedgewick::info::InfoManager tables{platform::codec::XmlDocument()};
};

}  // namespace doubles
