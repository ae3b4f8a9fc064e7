// The built-in stats of the hero, the nine trap kinds and the seventeen minion kinds: what the
// game plays with wherever the configuration's level rows say nothing.
#pragma once

#include "vodurozarorezi/hedgewick/info/InfoManager.h"

namespace vodurozarorezi::hedgewick::info {

class DefaultInfo {
 public:
  // Fills the tables' hero and appends the trap and minion records, each with its level rows
  // from the tables' configuration. Runs once, right after the tables are built.
  static void SetDefaultInfo(InfoManager& infoManager);
};

}  // namespace vodurozarorezi::hedgewick::info
