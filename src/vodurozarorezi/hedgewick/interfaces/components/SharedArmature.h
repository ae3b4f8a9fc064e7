// Armatures that several widgets share (the coins and the diamonds counter stand on one panel
// armature): each widget holds it while it lives, and the last one to let go releases it, once.
#pragma once

#include <memory>

#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class SharedArmature {
 public:
  static void Hold(const platform::skeleton::Armature* armature);
  // Lets go; the last holder takes the display out of its parent and disposes the armature
  // (harmless when its owner disposes it too). Returns whether it was released now.
  static bool Release(const std::shared_ptr<platform::skeleton::Armature>& armature);
  static int Holders(const platform::skeleton::Armature* armature);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
