// One cell of a map layer: its place in the grid, its top vertex on the map and its texture name
// ("*" for an empty cell).
#pragma once

#include <cstdint>
#include <string>

#include "platform/codec/Record.h"

namespace vodurozarorezi::isoengine {

class IsoTileInfo : public platform::codec::Record<IsoTileInfo> {
 public:
  // The texture name of an empty cell.
  static inline const std::string EMPTY = "*";

  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t TileX = 0;
  std::int32_t TileY = 0;
  std::string TextureName;

  static void DeclareMembers(platform::codec::Members<IsoTileInfo>& m);
};

}  // namespace vodurozarorezi::isoengine
