// The one source of time. The app installs a RealClock, tests a ManualClock; every timer,
// tween, time-out and animation reads Clock::Current(), so tests step time by hand.
#pragma once

#include <memory>

namespace platform::core {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds since an arbitrary start.
  virtual double NowMs() const = 0;
  // Wall-clock date: milliseconds since the Unix epoch.
  virtual double DateMs() const = 0;

  static Clock& Current();
  static std::shared_ptr<Clock> CurrentShared();
  // Installs the clock everything reads; nullptr goes back to a real clock.
  static void Install(std::shared_ptr<Clock> clock);
};

}  // namespace platform::core
