// A tick generator on the shared 50 ms regulator: while ticking it gathers the milliseconds that
// pass (times the game clock's fast-forward ratio) and ticks once its tick frequency is passed.
// Every Timekeeper of the run hangs on one platform timer, created by the first one and never
// stopped. A gap of more than 500 ms between two regulator events counts as one 50 ms period,
// and one event advances at most one tick, so a backlog drains one tick per event.
//
// Keep Timekeepers in a std::shared_ptr: a listener may drop the last reference during a tick.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Timer.h"

namespace vodurozarorezi::clock {

class Timekeeper : public platform::core::EventDispatcher, public std::enable_shared_from_this<Timekeeper> {
 public:
  static constexpr double REGULATOR_PERIOD = 50;

  Timekeeper();
  ~Timekeeper() override;

  // The value becomes the wall clock (ms since the epoch).
  void setRealTimeValue();
  // Tick duration and tick frequency 1000 ms.
  void setRealTimeTick();
  void setTickFrequency(std::int32_t ms) { tickFrequency = ms; }
  std::int32_t getTickFrequency() const { return tickFrequency; }
  void setTickDuration(double ms) { tickDuration = ms; }
  double getTickDuration() const { return tickDuration; }
  double getValue() const { return time; }
  void setValue(double value) { time = value; }

  // With resetRegulator the next regulator event measures from now instead of the last event.
  void startTicking(bool resetRegulator = false);
  void stopTicking();
  // Leaves the regulator; sends nothing. The Timekeeper then never ticks again.
  void destroy();

  bool Running() const { return isTicking; }
  std::int32_t TickCount() const { return tickCount; }
  std::int32_t RegulatorAcc() const { return regulatorAcc; }
  void SetRegulatorAcc(std::int32_t ms) { regulatorAcc = ms; }
  // The one platform timer that drives every Timekeeper.
  static platform::core::Timer& Regulator();

  // Ticks until completion; 0 means endless.
  double repeatCount = 0;

 private:
  static std::int32_t RunTimeMs();
  void OnRegulator();
  void Advance();

  double time = std::numeric_limits<double>::quiet_NaN();
  bool isTicking = false;
  std::int32_t tickFrequency = 1000;
  double tickDuration = 1000;
  std::int32_t regulatorAcc = 0;
  std::int32_t regulatorCache = 0;
  std::int32_t tickCount = 0;
};

}  // namespace vodurozarorezi::clock
