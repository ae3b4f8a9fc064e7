// The countdown on an explosive trap: whole seconds left, in the HUD's centre format, in a box
// over the armature's "Timer" bone (25 px of the scale wider on each side, 50 px taller upwards,
// its bottom on the bone's bottom); the bone itself is hidden.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class FuseText {
 public:
  static inline const std::string TIMER_BONE = "Timer";
  // Extra width and height of the box, in points of the device scale.
  static constexpr double MARGIN = 50;

  // The title over the armature's timer bone, showing `text`; null without the bone.
  static std::unique_ptr<utils::BoneTitle> Build(platform::skeleton::Armature& armature, const std::string& text);
  // The text for the ms left: the seconds rounded up ("5" for 4001 to 5000 ms).
  static std::string SecondsLeft(double ms);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
