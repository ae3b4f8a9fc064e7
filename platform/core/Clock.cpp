/*
 * Keeps the installed clock in a function-local static that starts as a RealClock on first use.
 */
#include "platform/core/Clock.h"

#include "platform/core/RealClock.h"

namespace platform::core {
namespace {
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
  return clock;
}
}  // namespace

// The reference does not own the clock; CurrentShared keeps it alive across an Install.
Clock& Clock::Current() { return *Installed(); }

std::shared_ptr<Clock> Clock::CurrentShared() { return Installed(); }

void Clock::Install(std::shared_ptr<Clock> clock) {
  Installed() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

}  // namespace platform::core
