// The registry's "BGM" group.
#pragma once

#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds::groups {

class BGMGroup : public AeSoundGroup {
 public:
  BGMGroup() : AeSoundGroup(BGM) {}
};

}  // namespace vodurozarorezi::sounds::groups
