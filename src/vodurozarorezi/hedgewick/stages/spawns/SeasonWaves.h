// The waves of one season map and the map's named spawn locations: what the spawner runs. The
// season map (StageMapBase) extends it. It passes its waves' "spawnspot_allmonsterdead" and
// "spawnwave_finish" on unchanged, and "spawnwave_allmonsterdead" only once every wave of the
// season has all its minions gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/codec/XmlDocument.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpotInfo.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnWave.h"
#include "vodurozarorezi/hedgewick/stages/spawns/WaveFileOptions.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SeasonWaves : public platform::core::EventDispatcher {
 public:
  SeasonWaves() = default;
  ~SeasonWaves() override;

  const std::vector<std::shared_ptr<SpawnWave>>& SpawnWaves() const { return spawnWaves; }
  // The wave file read by ReadWaves; empty before.
  const platform::codec::XmlElement& WavesXml() const { return wavesXml; }
  // The named locations in their fixed order: a location's position is what the devices exchange.
  const std::vector<std::shared_ptr<SpawnSpotInfo>>& AvailableSpawnInfo() const { return availableSpawnInfo; }

  // The wave at CurrentWaveIndex; null outside the list (and when the season has no waves).
  std::shared_ptr<SpawnWave> CurrentWave() const;
  // Walking the waves and each wave's spots in order: the position of each spot's location.
  std::vector<std::int32_t> MapSpawnSpotIndex() const;
  // The same walk, one index per spot; spots past the list's end, and indexes outside the
  // location list, keep their location.
  void SetMapSpawnSpotIndex(const std::vector<std::int32_t>& indexes);
  // The first location whose name equals name, ignoring case; null when none does.
  std::shared_ptr<SpawnSpotInfo> GetSpawnSpotInfoByName(std::string_view name) const;
  // Appends the wave and listens to its events.
  void AddWave(std::shared_ptr<SpawnWave> wave);
  // Reads a season's wave file (its root element) into waves. An empty element reads nothing:
  // the season has no waves. Only the first file given is read.
  void ReadWaves(platform::codec::XmlElement file, const WaveFileOptions& options);
  // Without a wave file read, does nothing. Otherwise disposes and drops the waves, the file and
  // the locations.
  virtual void Dispose();

  std::int32_t CurrentWaveIndex = 0;

 protected:
  void AddSpawnSpotInfo(std::shared_ptr<SpawnSpotInfo> location) { availableSpawnInfo.push_back(std::move(location)); }
  bool HasReadWaves() const { return wavesRead; }

  std::vector<std::shared_ptr<SpawnSpotInfo>> availableSpawnInfo;

 private:
  void OnWaveAllMonsterDead(platform::core::Event& event);

  std::vector<std::shared_ptr<SpawnWave>> spawnWaves;
  platform::codec::XmlElement wavesXml;
  bool wavesRead = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
