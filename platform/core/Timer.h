// A platform timer: ticks every `delay` ms of the shared clock, `repeatCount` times (0 means
// without end). Ticks are checked once per frame by the TimerScheduler on the main loop, so a
// late timer ticks once per frame and never in a burst; its schedule stays on multiples of the
// delay from its start while it can keep up.
#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace platform::core {

class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void Start();
  void Stop();
  // Stops and sets the count back to 0.
  void Reset();

  bool Running() const { return running; }
  int CurrentCount() const { return currentCount; }
  double Delay() const { return delay; }
  // A new delay takes effect from now.
  void SetDelay(double delayMs);

  int repeatCount;

 private:
  friend class TimerScheduler;
  void Tick(double nowMs);

  double delay;
  double nextDue = 0;
  int currentCount = 0;
  bool running = false;
  Lifetime life;  // a listener may destroy the timer while it ticks
};

}  // namespace platform::core
