// A cell of the map by its tile indices (x the column, y the row), and a route of cells.
#pragma once

#include <cstdint>
#include <vector>

namespace vodurozarorezi::hedgewick::stages::spawns {

struct TilePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const TilePoint&) const = default;
};

using TilePath = std::vector<TilePoint>;

}  // namespace vodurozarorezi::hedgewick::stages::spawns
