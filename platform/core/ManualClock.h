// A clock that moves only when told: tests advance it and step frames by hand.
#pragma once

#include "platform/core/Clock.h"

namespace platform::core {

class ManualClock : public Clock {
 public:
  // The date defaults to 2026-01-01T00:00:00Z so tests have a fixed calendar.
  explicit ManualClock(double startDateMs = 1767225600000.0) : startDate(startDateMs) {}

  double NowMs() const override { return now; }
  double DateMs() const override { return startDate + now; }

  void Advance(double ms) { now += ms; }
  void SetNow(double ms) { now = ms; }
  void SetDate(double dateMs) { startDate = dateMs - now; }

 private:
  double now = 0;
  double startDate;
};

}  // namespace platform::core
