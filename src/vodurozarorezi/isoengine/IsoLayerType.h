// The layer types of a map description: drawn layers, whose integer grid holds texture index + 1,
// and collision layers, whose grid holds 0 (free) or 1 (blocked) and feeds the layer's path finder.
#pragma once

#include <string>

namespace vodurozarorezi::isoengine {

class IsoLayerType {
 public:
  static inline const std::string LAYERTYPE_STANDARD = "standard";
  static inline const std::string LAYERTYPE_COLLISION = "collision";
};

}  // namespace vodurozarorezi::isoengine
