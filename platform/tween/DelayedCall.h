// A function called after a delay in seconds, optionally repeated (repeatCount 0: for ever).
// A key names the function, so that the pending calls of one function can be cancelled
// (Juggler::RemoveDelayedCalls); a call whose target or owner is gone never runs.
#pragma once

#include <functional>
#include <string>

#include "platform/tween/Animatable.h"

namespace platform::tween {

class DelayedCall : public Animatable {
 public:
  DelayedCall(std::function<void()> call, double delay);

  int repeatCount = 1;
  std::string key;

  void AdvanceTime(double seconds) override;
  bool IsFinished() const override { return finished; }
  double TotalTime() const { return totalTime; }
  double CurrentTime() const { return currentTime; }
  // Stops it for good (it will be removed at the next juggler step).
  void Cancel() { finished = true; }

 private:
  std::function<void()> call;
  double totalTime;
  double currentTime = 0;
  bool finished = false;
};

}  // namespace platform::tween
