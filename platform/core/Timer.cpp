/*
 * Start sets the first due time and joins the main scheduler, whose pass calls Tick until Stop or
 * the destructor leaves it.
 */
#include "platform/core/Timer.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/TimerScheduler.h"

namespace platform::core {

Timer::Timer(double delayMs, int repeatCount) : repeatCount(repeatCount), delay(std::max(0.0, delayMs)) {}

Timer::~Timer() { TimerScheduler::Main().Remove(this); }

void Timer::Start() {
  if (running) return;
  running = true;
  nextDue = Clock::Current().NowMs() + delay;
  TimerScheduler::Main().Add(this);
}

void Timer::Stop() {
  if (!running) return;
  running = false;
  TimerScheduler::Main().Remove(this);
}

void Timer::Reset() {
  Stop();
  currentCount = 0;
}

void Timer::SetDelay(double delayMs) {
  delay = std::max(0.0, delayMs);
  if (running) nextDue = Clock::Current().NowMs() + delay;
}

void Timer::Tick(double nowMs) {
  if (!running || nowMs < nextDue) return;
  ++currentCount;
  nextDue += delay;
  // With delay 100, due 200 and now 450, the next due would be 300, already past, so it becomes
  // 550 and the missed ticks are dropped.
  if (nextDue <= nowMs) nextDue = nowMs + std::max(delay, 1.0);
  const Lifetime::Watch watch = life.GetWatch();
  TimerEvent tick(TimerEvent::TIMER, nowMs);
  DispatchEvent(tick);
  // A listener may have destroyed the timer, so the watch is tested before any member is read.
  if (!watch || !running) return;
  if (repeatCount > 0 && currentCount >= repeatCount) {
    Stop();
    TimerEvent complete(TimerEvent::TIMER_COMPLETE, nowMs);
    DispatchEvent(complete);
  }
}

}  // namespace platform::core
