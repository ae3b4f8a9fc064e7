// The repeating timer that follows the game clock, shared by TimerBase and TimerBaseRenderer.
// It owns a Timekeeper in `timer`; a subclass listens to its "change" events for its ticks.
// Once started it follows the clock: a "clock_pause" stops a ticking timer and the next
// "clock_resume" starts it again, finishing the interrupted interval first.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/clock/Timekeeper.h"

namespace vodurozarorezi::clock {

class ClockTimer : public platform::core::EventDispatcher {
 public:
  // Listener keys on `timer`, so a subclass can detach from the clock for good.
  static inline const std::string START_LISTEN_KEY = "StartListenGlobalClock";
  static inline const std::string STOP_KEY = "Stop";

  ClockTimer();
  ~ClockTimer() override;

  virtual double BaseDelay() const { return baseDelay; }
  virtual void SetBaseDelay(double ms) { baseDelay = ms; }
  // Milliseconds already gathered towards the next tick.
  virtual std::int32_t CurrentTimeInDelay() const;
  virtual void SetCurrentTimeInDelay(std::int32_t ms);
  // 0 means endless.
  virtual double TimerRepeatCount() const;
  virtual void SetTimerRepeatCount(double count);
  virtual void StartListenGlobalClock(platform::core::Event* e = nullptr);
  virtual void StopListenGlobalClock(platform::core::Event* e = nullptr);
  virtual void StartTimer(std::int32_t delay, std::int32_t repeatCount = 0);
  virtual void UpdateInterval(double multiplier);
  virtual void Pause(platform::core::Event* e = nullptr);
  virtual void Stop(platform::core::Event* e = nullptr);
  virtual void Resume(platform::core::Event* e = nullptr);
  virtual void Dispose();

  std::shared_ptr<Timekeeper> timer;

 protected:
  // Called after Pause and Resume with the clock's event, when there is one.
  virtual void AfterClockEvent(platform::core::Event& e) = 0;

  double baseDelay;
  bool timerStarted = false;

 private:
  void Release();

  bool timerInit = false;
};

}  // namespace vodurozarorezi::clock
