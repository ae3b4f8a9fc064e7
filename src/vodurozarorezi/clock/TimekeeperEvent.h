// Events of a Timekeeper: a tick ("change"), the end of its repeats ("completed"), "start", "stop".
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::clock {

class TimekeeperEvent : public platform::core::Event {
 public:
  static inline const std::string CHANGE = "change";
  static inline const std::string COMPLETED = "completed";
  static inline const std::string START = "start";
  static inline const std::string STOP = "stop";

  TimekeeperEvent(const std::string& type, double time) : Event(type, {}, true), time(time) {}

  // The Timekeeper's value after the tick; -1 for "start" and "stop".
  double time;
};

}  // namespace vodurozarorezi::clock
