// What a wave file is read against besides the file: the season map's year, the match's
// players, the tutorial flag and the game tables.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/info/InfoManager.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

struct WaveFileOptions {
  std::int32_t year = 1;
  std::int32_t playersCount = 1;
  bool tutorial = false;
  const info::InfoManager* tables = nullptr;
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
