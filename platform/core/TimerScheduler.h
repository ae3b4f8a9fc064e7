// Drives the running platform timers from the main loop, once per frame.
#pragma once

#include <unordered_set>
#include <vector>

namespace platform::core {

class Timer;

class TimerScheduler {
 public:
  static TimerScheduler& Main();

  // Lets every running timer that is due tick once, in the order they were started.
  void Advance(double nowMs);
  std::size_t RunningCount() const { return order.size(); }

 private:
  friend class Timer;
  void Add(Timer* timer);
  void Remove(Timer* timer);

  std::vector<Timer*> order;
  std::unordered_set<Timer*> live;
};

}  // namespace platform::core
