// What the objects share about one sound file: the ids counted as playing it and when it last
// started (monotonic ms), so that many objects of a kind do not play the same file at once.
#pragma once

#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::stages::isovellobject {

struct SoundLastPlayedInfo {
  std::vector<std::string> NumOfSound;
  double Time = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
