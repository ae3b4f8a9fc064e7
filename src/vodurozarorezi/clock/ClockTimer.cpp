// The clock-following timer's start, re-timing, pause, resume and release.
#include "vodurozarorezi/clock/ClockTimer.h"

#include <cmath>

#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/clock/GlobalClockEvent.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"

namespace vodurozarorezi::clock {

namespace {
// Runs a repeating timer on an owned Timekeeper and halts and restarts it with the game clock. The
// Timekeeper's "start" event is what subscribes it to the clock's pause and resume. Pause marks in
// timerStarted that the timer was ticking, Resume restarts only a marked timer, and Stop clears
// the mark. Release takes back the subscriptions on both the clock and the Timekeeper, since their
// callbacks hold a raw this.
const std::string PAUSE_KEY = "ClockTimer.Pause";
const std::string RESUME_KEY = "ClockTimer.Resume";
}  // namespace

ClockTimer::ClockTimer() : timer(std::make_shared<Timekeeper>()), baseDelay(GlobalClock::BaseDelay) {
  timer->AddEventListener(
      TimekeeperEvent::START, [this](platform::core::Event& e) { StartListenGlobalClock(&e); }, 0, this,
      START_LISTEN_KEY);
  // Without this, the mark left by an earlier pause would let the next clock_resume restart a
  // timer that has finished its repeats.
  timer->AddEventListener(
      TimekeeperEvent::COMPLETED, [this](platform::core::Event& e) { Stop(&e); }, 0, this, STOP_KEY);
}

ClockTimer::~ClockTimer() { Release(); }

std::int32_t ClockTimer::CurrentTimeInDelay() const { return timer ? timer->RegulatorAcc() : 0; }

void ClockTimer::SetCurrentTimeInDelay(std::int32_t ms) {
  if (timer) timer->SetRegulatorAcc(ms);
}

double ClockTimer::TimerRepeatCount() const { return timer ? timer->repeatCount : 0; }

void ClockTimer::SetTimerRepeatCount(double count) {
  if (timer) timer->repeatCount = count;
}

void ClockTimer::StartListenGlobalClock(platform::core::Event*) {
  GlobalClock* clock = GlobalClock::getInstance();
  clock->AddEventListener(
      GlobalClockEvent::CLOCK_RESUME, [this](platform::core::Event& e) { Resume(&e); }, 0, this, RESUME_KEY);
  clock->AddEventListener(
      GlobalClockEvent::CLOCK_PAUSE, [this](platform::core::Event& e) { Pause(&e); }, 0, this, PAUSE_KEY);
}

void ClockTimer::StopListenGlobalClock(platform::core::Event*) {
  GlobalClock* clock = GlobalClock::getInstance();
  clock->RemoveEventListener(GlobalClockEvent::CLOCK_RESUME, this, RESUME_KEY);
  clock->RemoveEventListener(GlobalClockEvent::CLOCK_PAUSE, this, PAUSE_KEY);
}

void ClockTimer::StartTimer(std::int32_t delay, std::int32_t repeatCount) {
  if (!timer) return;
  baseDelay = delay;
  timer->repeatCount = repeatCount;
  // Later starts keep the value reached so far. setRealTimeTick also sets the tick frequency to
  // 1000 ms, so it must come before setTickFrequency.
  if (!timerInit) {
    timerInit = true;
    timer->setRealTimeValue();
    timer->setRealTimeTick();
  }
  timer->setTickFrequency(delay);
  timer->startTicking();
}

void ClockTimer::UpdateInterval(double multiplier) {
  if (!timer) return;
  if (timer->Running()) {
    timerStarted = true;
    timer->stopTicking();
  }
  if (timerStarted) {
    // Rounds to the nearest millisecond: base 333 with multiplier 0.5 gives 166.5, hence 167.
    timer->setTickFrequency(static_cast<std::int32_t>(std::floor(baseDelay * multiplier + 0.5)));
    timer->startTicking();
  }
}

void ClockTimer::Pause(platform::core::Event* e) {
  if (!timer) return;
  // Set but not cleared here, so a second Pause on a stopped timer keeps the mark for Resume.
  if (timer->Running()) timerStarted = true;
  timer->stopTicking();
  if (e) AfterClockEvent(*e);
}

void ClockTimer::Stop(platform::core::Event*) {
  timerStarted = false;
  if (timer) timer->stopTicking();
}

void ClockTimer::Resume(platform::core::Event* e) {
  if (!timer) return;
  if (!timer->Running() && timerStarted) timer->startTicking();
  if (e) AfterClockEvent(*e);
}

void ClockTimer::Dispose() {
  if (!timer) return;
  Stop();
  Release();
}

void ClockTimer::Release() {
  if (!timer) return;
  StopListenGlobalClock();
  timer->destroy();
  // Another holder of the shared Timekeeper may outlive this object, and must not call back into
  // it.
  timer->RemoveEventListenersOf(this);
  timer.reset();
}

}  // namespace vodurozarorezi::clock
