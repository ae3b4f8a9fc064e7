// A repeating timer on the game clock for interface widgets: it follows the clock's pause and
// resume like TimerBase but sends no events of its own.
#pragma once

#include "vodurozarorezi/clock/ClockTimer.h"

namespace vodurozarorezi::clock {

class TimerBaseRenderer : public ClockTimer {
 protected:
  void AfterClockEvent(platform::core::Event&) override {}
};

}  // namespace vodurozarorezi::clock
