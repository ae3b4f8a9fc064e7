// What a map event carries: the cell and the map point where a touch ended, and for a swipe its
// direction.
#pragma once

#include <any>
#include <optional>

#include "platform/display/Point.h"

namespace vodurozarorezi::isoengine {

struct IsoEventParams {
  // Cell (column, row) under the point where the touch ended.
  platform::display::Point TileClicked;
  // That point in map coordinates.
  platform::display::Point PositionClicked;
  // Not filled by the view.
  std::optional<platform::display::Point> StartPositionClicked;
  std::optional<platform::display::Point> EndPositionClicked;
  // Swipes only: atan2(dy, dx) of the touch's end minus its start in the view's coordinates,
  // radians (y points down).
  std::optional<double> Angle;
  std::any target;
};

}  // namespace vodurozarorezi::isoengine
