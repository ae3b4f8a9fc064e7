// A repeating timer on the game clock that also sends the clock's pause and resume on as its
// own events.
#pragma once

#include "vodurozarorezi/clock/ClockTimer.h"

namespace vodurozarorezi::clock {

class TimerBase : public ClockTimer {
 protected:
  void AfterClockEvent(platform::core::Event& e) override;
};

}  // namespace vodurozarorezi::clock
