// The event of each frame: the application sends it to its listeners and the display list to
// the objects on the stage.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform::core {

class FrameEvent : public Event {
 public:
  static inline const std::string ENTER_FRAME = "enterFrame";
  explicit FrameEvent(double passedMs) : Event(ENTER_FRAME), passedMs(passedMs) {}
  // Milliseconds of the shared clock since the previous frame.
  double passedMs;
};

}  // namespace platform::core
