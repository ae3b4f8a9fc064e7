// A game object of one kind as the stage bundle uses it: built with the id "aa" only to read the
// sound lists its kind declares, then disposed at once. The game objects implement it.
#pragma once

#include "vodurozarorezi/hedgewick/assets/KindSoundLists.h"

namespace vodurozarorezi::hedgewick::assets {

class ISoundListObject {
 public:
  virtual ~ISoundListObject() = default;
  virtual KindSoundLists SoundLists() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace vodurozarorezi::hedgewick::assets
