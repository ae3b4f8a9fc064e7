// The registry's "SFX" group.
#pragma once

#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds::groups {

class SFXGroup : public AeSoundGroup {
 public:
  SFXGroup() : AeSoundGroup(SFX) {}
};

}  // namespace vodurozarorezi::sounds::groups
