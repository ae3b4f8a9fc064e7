// The game tables of the running game, set by the root when a game starts.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/info/InfoManager.h"

namespace vodurozarorezi::hedgewick::stages {

struct StageManager {
  static inline std::shared_ptr<info::InfoManager> Info;
};

}  // namespace vodurozarorezi::hedgewick::stages
