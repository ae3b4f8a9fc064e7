// The game clock: one Timekeeper with a 1000 ms tick that runs while a stage is played. Its
// pause and resume are broadcast ("clock_pause", "clock_resume") so that the timers built on
// TimerBase follow them; each tick also sends the platform's plain "timer" event.
//
// A pause is repeated 0.1 s later on the frame-driven delayed calls, so a start or resume
// that slips in within those 100 ms is undone. The delayed calls are those of the frame loop's
// juggler, unless SetDelayedCalls installs others (tests install a queue of their own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/clock/Timekeeper.h"

namespace vodurozarorezi::clock {

class GlobalClock : public platform::core::EventDispatcher {
 public:
  // Schedules `call` once, `seconds` from now, on the frame-driven delayed calls.
  using DelayedCalls = std::function<void(double seconds, std::function<void()> call)>;

  // The clock's tick frequency and the default base delay of the timers, in ms.
  static constexpr double BaseDelay = 1000;
  static constexpr double REPAUSE_DELAY_S = 0.1;

  static GlobalClock* getInstance();
  // The fast-forward ratio of the clock, 1 while there is no clock yet.
  static double CurrentFastForwardRatio();
  static void SetDelayedCalls(DelayedCalls calls);

  void StartClock();
  void PauseClock();
  void ResumeClock(bool resetRegulator = false);
  void StopClock() { stopTick = true; }
  void UpdateClock(double ms);
  void Reset();
  void Dispose();

  std::shared_ptr<Timekeeper> GlobalTimer() const { return globalTimer; }
  bool Running() const { return globalTimer != nullptr && running; }
  std::int32_t TickCount() const { return tickCount; }
  void SetTickCount(std::int32_t count) { tickCount = count; }
  double FastFowardRatio() const { return fastFowardRatio; }
  void SetFastFowardRatio(double ratio) { fastFowardRatio = ratio; }
  double Days() const { return tickCount / DaysBaseRatio; }
  // The tick duration of the clock's Timekeeper.
  double Delay() const { return globalTimer ? globalTimer->getTickDuration() : 0; }

  double DaysBaseRatio = 2;

 private:
  GlobalClock();
  void OnTick(platform::core::Event& e);
  void Send(const std::string& type, std::any params = {});

  std::shared_ptr<Timekeeper> globalTimer;
  bool running = false;
  std::int32_t tickCount = 0;
  double fastFowardRatio = 1;
  bool stopTick = false;
};

}  // namespace vodurozarorezi::clock
