// A released minion as the spawner reads it back: the wave, spot and burst it came from.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnedMonster.h"

namespace doubles {

class MonsterDouble : public vodurozarorezi::hedgewick::stages::spawns::ISpawnedMonster {
 public:
  MonsterDouble(std::int32_t wave, std::int32_t spot, std::int32_t burst = 0) : wave(wave), spot(spot), burst(burst) {}

  std::int32_t SpawnWaveIndex() const override { return wave; }
  std::int32_t SpawnSpotIndex() const override { return spot; }
  std::int32_t SpawnSpotWaveIndex() const override { return burst; }

  std::int32_t wave;
  std::int32_t spot;
  std::int32_t burst;
};

}  // namespace doubles
