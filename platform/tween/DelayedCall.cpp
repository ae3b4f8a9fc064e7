// Delayed call stepping.
#include "platform/tween/DelayedCall.h"

#include <algorithm>

namespace platform::tween {

DelayedCall::DelayedCall(std::function<void()> fn, double delay)
    : call(std::move(fn)), totalTime(std::max(0.0, delay)) {}

void DelayedCall::AdvanceTime(double seconds) {
  if (finished || seconds < 0) return;
  currentTime += seconds;
  // One call per step at most for a call of no delay, so a repeating one cannot spin.
  bool once = totalTime <= 0;
  while (!finished && currentTime >= totalTime) {
    if (IsOrphaned()) {
      finished = true;
      return;
    }
    bool again = repeatCount == 0 || repeatCount > 1;
    if (again) {
      if (repeatCount > 1) --repeatCount;
      currentTime -= totalTime;
    } else {
      finished = true;
    }
    auto copy = call;
    if (copy) copy();
    if (once) break;
  }
}

}  // namespace platform::tween
