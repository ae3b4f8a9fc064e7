// Events of the game clock: start, pause, resume (params: the resetRegulator flag) and update.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::clock {

class GlobalClockEvent : public platform::core::Event {
 public:
  static inline const std::string CLOCK_START = "clock_start";
  static inline const std::string CLOCK_PAUSE = "clock_pause";
  static inline const std::string CLOCK_RESUME = "clock_resume";
  static inline const std::string CLOCK_UPDATE = "clock_update";

  explicit GlobalClockEvent(const std::string& type, std::any params = {}) : Event(type, std::move(params)) {}
};

}  // namespace vodurozarorezi::clock
