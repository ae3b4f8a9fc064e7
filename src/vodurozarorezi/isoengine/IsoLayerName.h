// The layer names of a map description.
#pragma once

#include <string>

namespace vodurozarorezi::isoengine {

class IsoLayerName {
 public:
  static inline const std::string LAYER_UNDERBACKGROUND = "underbackground";
  // Ground tiles, drawn under everything and y-sorted.
  static inline const std::string LAYER_BACKGROUND = "background";
  // The tiles that share the depth order of the map objects (the house among them).
  static inline const std::string LAYER_FOREGROUND = "foreground";
  static inline const std::string LAYER_BOTH = "both";
  // Where heroes walk.
  static inline const std::string LAYER_COLLISION = "collision";
  // Where walking minions walk; traps find their way in it too.
  static inline const std::string LAYER_COLLISION_MONSTER = "collisionmonster";
  // The cells that traps occupy and may be placed on.
  static inline const std::string LAYER_COLLISION_OBJECT = "collisionobject";
  static inline const std::string LAYER_COLLISION_FLYING_MONSTER = "collision_flying_monster";
  // The cells of the traps that stand off the road.
  static inline const std::string LAYER_COLLISION_TRAP_NOROAD = "collision_trap_noroad";
};

}  // namespace vodurozarorezi::isoengine
