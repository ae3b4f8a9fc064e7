// The animation clock that armature holders put their armatures on. The root advances it every
// frame; until something installs one, a clock of its own is made at first use.
#pragma once

#include <memory>

#include "platform/skeleton/WorldClock.h"

namespace vodurozarorezi::armature {

class AnimationClock {
 public:
  static platform::skeleton::WorldClock& Current();
  static std::shared_ptr<platform::skeleton::WorldClock> CurrentShared();
  // nullptr makes a fresh clock at the next use.
  static void Install(std::shared_ptr<platform::skeleton::WorldClock> clock);
};

}  // namespace vodurozarorezi::armature
