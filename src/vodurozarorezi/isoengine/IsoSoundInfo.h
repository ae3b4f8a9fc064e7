// One sound of a game object: the id under which the object registers its own copy of the sound
// (built from the object's id, so unique per object) and the sound file it plays. The constants
// name the ways an object plays its movement sounds.
#pragma once

#include <string>
#include <utility>

namespace vodurozarorezi::isoengine {

class IsoSoundInfo {
 public:
  // One of the movement sounds loops while the object walks.
  static inline const std::string TYPE_CONTINIOUS = "continious";
  // A movement sound at each hop's take-off, a landing sound at each landing.
  static inline const std::string TYPE_JUMP = "jump";
  static inline const std::string TYPE_RANDOM = "random";

  IsoSoundInfo(std::string id, std::string path) : Id(std::move(id)), Path(std::move(path)) {}

  std::string Id;
  std::string Path;

  bool operator==(const IsoSoundInfo&) const = default;
};

}  // namespace vodurozarorezi::isoengine
