#include "platform/core/TimerScheduler.h"

#include <algorithm>

#include "platform/core/Timer.h"

namespace platform::core {

TimerScheduler& TimerScheduler::Main() {
  static TimerScheduler scheduler;
  return scheduler;
}

void TimerScheduler::Add(Timer* timer) {
  if (live.insert(timer).second) order.push_back(timer);
}

void TimerScheduler::Remove(Timer* timer) {
  if (live.erase(timer) == 0) return;
  order.erase(std::remove(order.begin(), order.end(), timer), order.end());
}

void TimerScheduler::Advance(double nowMs) {
  // A tick may start, stop or destroy any timer, so walk a copy and skip what left.
  std::vector<Timer*> due = order;
  for (Timer* timer : due) {
    if (live.count(timer) != 0) timer->Tick(nowMs);
  }
}

}  // namespace platform::core
