// TimerBase: forwards the clock events it follows.
#include "vodurozarorezi/clock/TimerBase.h"

#include "vodurozarorezi/clock/GlobalClockEvent.h"

namespace vodurozarorezi::clock {

void TimerBase::AfterClockEvent(platform::core::Event& e) {
  GlobalClockEvent copy(e.type, e.params);
  DispatchEvent(copy);
}

}  // namespace vodurozarorezi::clock
