// The modes of the map display: the game's viewer, and the map builder's view, which also draws
// the collision layers and the grid.
#pragma once

#include <string>

namespace vodurozarorezi::isoengine {

class IsoBuildMode {
 public:
  static inline const std::string MODE_BUILDER = "builder";
  static inline const std::string MODE_VIEWER = "viewer";
};

}  // namespace vodurozarorezi::isoengine
