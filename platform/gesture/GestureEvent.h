// What a recognizer sends: "gestureRecognized" for a tap, and "gestureBegan", "gestureChanged"
// and "gestureEnded" for drags and transforms. Locations are in stage points; offsets are the
// movement since the previous event of the gesture, scale and rotation the change since then.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/gesture/GestureState.h"

namespace platform::gesture {

class GestureEvent : public core::Event {
 public:
  static inline const std::string RECOGNIZED = "gestureRecognized";
  static inline const std::string BEGAN = "gestureBegan";
  static inline const std::string CHANGED = "gestureChanged";
  static inline const std::string ENDED = "gestureEnded";

  explicit GestureEvent(std::string type, GestureState state) : core::Event(std::move(type)), state(state) {}

  GestureState state;
  double locationX = 0;
  double locationY = 0;
  double offsetX = 0;
  double offsetY = 0;
  double scale = 1;
  double rotation = 0;  // radians
};

}  // namespace platform::gesture
