// The events of the cloud transition (their params stay empty). The constants end in FINISHED,
// the type strings of the cloud's two animations in FINISH.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

class StageTransitionEvent : public platform::core::Event {
 public:
  // Every hero has reached his start tile in the walk home (in the stage tutorial: each arrival).
  static inline const std::string BRO_AT_HOUSE = "BRO_AT_HOUSE";
  // The heroes have been sent walking.
  static inline const std::string CAMERA_AT_HOUSE = "CAMERA_AT_HOUSE";
  // The cloud covers the view.
  static inline const std::string CLOUD_APPEAR_ANIMATION_FINISHED = "CLOUD_APPEAR_ANIMATION_FINISH";
  // The cloud is gone.
  static inline const std::string CLOUD_DISAPPEAR_ANIMATION_FINISHED = "CLOUD_DISAPPEAR_ANIMATION_FINISH";

  explicit StageTransitionEvent(std::string type, std::any params = {}, bool bubbles = false)
      : Event(std::move(type), std::move(params), bubbles) {}
};

}  // namespace vodurozarorezi::hedgewick::stages::transitions
