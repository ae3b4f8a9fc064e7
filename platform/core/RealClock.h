// Time from the operating system: steady milliseconds and the wall-clock date.
#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace platform::core {

class RealClock : public Clock {
 public:
  RealClock();
  double NowMs() const override;
  double DateMs() const override;

 private:
  std::chrono::steady_clock::time_point start;
};

}  // namespace platform::core
