// The registry's "Music" group.
#pragma once

#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds::groups {

class MusicGroup : public AeSoundGroup {
 public:
  MusicGroup() : AeSoundGroup(Music) {}
};

}  // namespace vodurozarorezi::sounds::groups
