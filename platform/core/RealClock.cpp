/*
 * Measures elapsed time on the steady clock, so changing the system date moves only DateMs and
 * never NowMs.
 */
#include "platform/core/RealClock.h"

namespace platform::core {

RealClock::RealClock() : start(std::chrono::steady_clock::now()) {}

double RealClock::NowMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double RealClock::DateMs() const {
  // The cast below cuts to whole milliseconds.
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace platform::core
