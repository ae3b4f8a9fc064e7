// The registry's "Ambiance" group.
#pragma once

#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds::groups {

class AmbianceGroup : public AeSoundGroup {
 public:
  AmbianceGroup() : AeSoundGroup(Ambiance) {}
};

}  // namespace vodurozarorezi::sounds::groups
