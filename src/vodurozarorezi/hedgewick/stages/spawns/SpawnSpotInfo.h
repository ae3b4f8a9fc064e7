// One named spawn location of a map: the routes from the edge of the map towards the house. A
// minion released here starts on the first cell of one route and walks its cells in order.
#pragma once

#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SpawnSpotInfo {
 public:
  explicit SpawnSpotInfo(std::string name) : Name(std::move(name)) {}

  void AddPath(TilePath path) { SpawnSpotPoints.push_back(std::move(path)); }
  void Dispose() { SpawnSpotPoints.clear(); }

  std::string Name;
  std::vector<TilePath> SpawnSpotPoints;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
