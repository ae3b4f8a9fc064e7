// The events of a match that the root listens to.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::app::services {

struct StageEvent {
  static inline const std::string STAGE_LOADED = "stage_loaded";
  static inline const std::string STAGE_BEFORE_STARTED = "stage_before_started";
  static inline const std::string STAGE_STARTED = "stage_started";
  static inline const std::string STAGE_FINISH = "stage_finish";
};

}  // namespace vodurozarorezi::hedgewick::app::services
