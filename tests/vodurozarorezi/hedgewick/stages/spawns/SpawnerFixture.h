// A spawner on a fall season map read from an inline wave file, with the stage played by
// doubles: released minions are kept until the test removes them, and the spawner's events to
// the stage are counted.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "doubles/ReleasedMinions.h"
#include "doubles/SpawnerStageDouble.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

// A wave file of one year; each wave is the text of its groups.
inline std::string WaveFile(const std::vector<std::string>& waves) {
  std::string text = "<map><year><waves>";
  for (const auto& wave : waves) text += "<wave>" + wave + "</wave>";
  return text + "</waves></year></map>";
}

// One group; start in seconds, interval in ms.
inline std::string Group(const std::string& location, int monsters, double startAt, int interval = 1000,
                         const std::string& extra = "", const std::string& kinds = R"(<monster id="1011" odds="1"/>)") {
  return "<spawnSpot location=\"" + location + "\" monsters=\"" + std::to_string(monsters) + "\" startAt=\"" +
         std::to_string(startAt) + "\" timeBetweenMonsters=\"" + std::to_string(interval) + "\" " + extra + ">" +
         kinds + "</spawnSpot>";
}

class SpawnerFixture : public ::testing::Test {
 protected:
  SpawnerFixture() {
    for (const std::string* type : {&SpawnEvent::SPAWN_MONSTER, &SpawnEvent::SPAWNWAVE_FINISH,
                                    &SpawnEvent::SPAWN_FINISH, &SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD})
      spawner.AddEventListener(*type, [this](platform::core::Event& e) { ++heard[e.type]; });
  }

  void Load(const std::string& text) {
    auto parsed = platform::codec::XmlDocument::Parse(text);
    ASSERT_TRUE(parsed) << parsed.Error().message;
    stage.waves = parsed.Value().Root();
    map = std::make_shared<stagemap::map1::Map1Fall>(1);
    map->LoadWaves(stage);
    spawner.SetMap(map);
  }

  // Steps frames of ms until the predicate holds, at most limit frames; the frames stepped.
  template <class Predicate>
  int StepUntil(Predicate done, double ms = 16, int limit = 100000) {
    int frames = 0;
    while (!done() && frames < limit) {
      spawner.Update(ms);
      ++frames;
    }
    return frames;
  }

  std::shared_ptr<SpawnSpot> Spot(std::size_t wave, std::size_t spot) const {
    return map->SpawnWaves()[wave]->SpawnSpots()[spot];
  }

  doubles::SpawnerStageDouble stage;
  StageSpawner spawner{stage};
  doubles::ReleasedMinions minions{spawner};
  std::shared_ptr<stagemap::map1::Map1Fall> map;
  std::map<std::string, int> heard;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
