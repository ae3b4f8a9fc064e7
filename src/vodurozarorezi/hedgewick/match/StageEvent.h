// The match's events: what the root, the tutorial and the stage itself listen to.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::match {

struct StageEvent {
  // The first season's assets are in; the root calls StartStage.
  static inline const std::string STAGE_LOADED = "stage_loaded";
  // At the end of StartStage.
  static inline const std::string STAGE_BEFORE_STARTED = "stage_before_started";
  // At the end of every StageReady.
  static inline const std::string STAGE_STARTED = "stage_started";
  // The local hero has set a trap.
  static inline const std::string STAGE_TRAP_ADDED = "stage_trap_added";
  // An object has been taken off the map.
  static inline const std::string STAGE_OBJECT_REMOVED = "stage_object_removed";
  // The game is to be left: the root removes the stage. The end-of-stage and settings panels
  // send it too, to their listeners.
  static inline const std::string STAGE_FINISH = "stage_finish";
  // The players replay the season (from the end-of-stage panel).
  static inline const std::string STAGE_RETRY = "retry";
};

}  // namespace vodurozarorezi::hedgewick::match
