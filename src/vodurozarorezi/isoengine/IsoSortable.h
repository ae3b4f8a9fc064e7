// What every display of a depth-sorted layer carries (IsoSprite and IsoImage): the tile position
// of the thing it shows and the extents of its depth box relative to it, the depth box itself in
// tile units (flat plane / TileWidth), the position recorded at its last placement, and the
// sort's working fields, which IsoUtils::SortLayer rewrites at every sort.
#pragma once

#include <cstdint>

#include "platform/display/Point.h"

namespace vodurozarorezi::isoengine {

class IsoSortable {
 public:
  virtual ~IsoSortable() = default;

  // IsoDisplayObjectType of the display.
  std::int32_t Type;
  // Whole cell (column, row) of the thing shown.
  platform::display::Point TilePos{-1, -1};
  // Depth box bounds in tiles, relative to TileRealPos; they may be negative.
  double minXRelative = 0;
  double maxXRelative = 0;
  double minYRelative = 0;
  double maxYRelative = 0;
  // Fractional tile position: flat position / TileWidth.
  platform::display::Point TileRealPos{-1, -1};

  // 1 once the display has been numbered by a sort of its layer.
  std::int32_t IsoVisitedFlag = 0;
  // The place in the drawing order after the last sort of the layer, 0 drawn first.
  std::int32_t IsoDepth = 0;
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
  // The display position at the last placement or update (map coordinates).
  double PositionX = 0;
  double PositionY = 0;

 protected:
  explicit IsoSortable(std::int32_t type) : Type(type) {}
  IsoSortable(const IsoSortable&) = default;
  IsoSortable& operator=(const IsoSortable&) = default;

  // PositionX, PositionY = the display position; minX .. maxY = TileRealPos plus the relative
  // extents, each shifted by `shift`.
  void PlaceDepthBox(double displayX, double displayY, double shift) {
    PositionX = displayX;
    PositionY = displayY;
    minX = TileRealPos.x + minXRelative + shift;
    maxX = TileRealPos.x + maxXRelative + shift;
    minY = TileRealPos.y + minYRelative + shift;
    maxY = TileRealPos.y + maxYRelative + shift;
  }
};

}  // namespace vodurozarorezi::isoengine
