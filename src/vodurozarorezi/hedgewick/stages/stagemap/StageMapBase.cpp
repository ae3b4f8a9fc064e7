/*
 * Gives a season map its common defaults and passes the stage's wave file, player count, tutorial
 * flag and game tables on to the wave reading it inherits.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"

#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::stages::stagemap {

StageMapBase::StageMapBase(std::int32_t year)
    : ObjectToAlpha({"House", "Tree01", "Tree02", "Tree03", "Tree04", "Tree05", "Tree06", "Tree07", "AppleTree01",
                     "AppleTree02", "Pine01", "Pine02", "Pine03", "Pine04", "Maps/Mill", "PalmTree", "PalmTree02"}),
      year(year) {}

std::string StageMapBase::MapName() const { return resources::Resources::GetValue("Season_" + mapId).value_or(""); }

void StageMapBase::LoadWaves(const spawns::ISpawnerStage& stage) {
  ReadWaves(stage.WavesXml(), {year, stage.PlayersCount(), stage.IsTutorialRunning(), &stage.GameTables()});
}

void StageMapBase::Dispose() {
  if (!HasReadWaves()) return;
  // LoadWaves does not refill this list; a season such as Map1Winter fills it in its constructor.
  soundToLoad.clear();
  SeasonWaves::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap
