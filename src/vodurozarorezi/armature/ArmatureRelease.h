// The one way to let go of an armature: out of the animation clock, its display off its parent,
// disposed unless the armature pool holds it (the pool's armatures live on for reuse), and the
// pointer emptied. A holder that took its armature from the pool may give it back to the pool's
// free entries instead of leaving it handed out. Releasing an empty pointer does nothing.
#pragma once

#include <memory>

#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::armature {

class ArmatureRelease {
 public:
  enum class Pooled {
    Keep,      // a handed-out armature stays handed out
    GiveBack,  // a handed-out armature becomes a free entry again
  };

  static void Release(std::shared_ptr<platform::skeleton::Armature>& armature, Pooled pooled = Pooled::Keep);
};

}  // namespace vodurozarorezi::armature
