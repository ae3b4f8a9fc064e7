// Sent by a Timer on every tick ("timer") and after its last one ("timer_complete").
#pragma once

#include "platform/core/Event.h"

namespace platform::core {

class TimerEvent : public Event {
 public:
  static inline const std::string TIMER = "timer";
  static inline const std::string TIMER_COMPLETE = "timer_complete";

  TimerEvent(const std::string& type, double timeMs) : Event(type), timeMs(timeMs) {}

  // The clock's time of the tick, in ms.
  double timeMs;
};

}  // namespace platform::core
