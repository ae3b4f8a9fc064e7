// One season of one year of a map: where its assets lie, its music, the colours of its title,
// the kinds to prepare while loading, the textures that turn see-through, the heroes' start and
// end cells, and (from SeasonWaves) the named spawn locations and, once loaded, the waves.
// Constructing it loads nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/spawns/ISpawnerStage.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SeasonWaves.h"
#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/MonsterToCacheInfo.h"

namespace vodurozarorezi::hedgewick::stages::stagemap {

class StageMapBase : public spawns::SeasonWaves {
 public:
  explicit StageMapBase(std::int32_t year);

  const std::vector<std::string>& SoundToLoad() const { return soundToLoad; }
  const std::string& MusicUrl() const { return musicUrl; }
  const std::string& MapId() const { return mapId; }
  const std::string& MapPath() const { return mapPath; }
  // The language text of "Season_" + MapId; empty when the language file lacks it.
  std::string MapName() const;

  // Reads the stage's wave file for this season's year and the match's players.
  void LoadWaves(const spawns::ISpawnerStage& stage);
  // Also empties the extra-sound list (nothing happens when no wave file was read).
  void Dispose() override;

  double LowScale = 0.42;
  double HighScale = 0.85;
  std::vector<MonsterToCacheInfo> monsterToCache;
  std::int32_t TransitionTitleTopColor = 0;
  std::int32_t TransitionTitleBottomColor = 0;
  std::vector<std::string> ObjectToAlpha;
  // Indexed by the hero's position in the match (0 or 1).
  std::vector<spawns::TilePoint> PlayerStartPosition;
  std::vector<spawns::TilePoint> PlayerEndPosition;
  std::int32_t year;

 protected:
  std::vector<std::string> soundToLoad;
  std::string musicUrl;
  std::string mapId;
  std::string mapPath;
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap
