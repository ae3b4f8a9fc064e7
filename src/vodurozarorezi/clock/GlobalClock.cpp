// The game clock over its Timekeeper.
#include "vodurozarorezi/clock/GlobalClock.h"

#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/clock/GlobalClockEvent.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"

namespace vodurozarorezi::clock {

namespace {

// Lives to the end of the process, so timers released during exit can still leave the clock.
std::unique_ptr<GlobalClock>& Instance() {
  static std::unique_ptr<GlobalClock>& instance = *std::make_unique<std::unique_ptr<GlobalClock>>().release();
  return instance;
}

GlobalClock::DelayedCalls& Calls() {
  static GlobalClock::DelayedCalls calls;
  return calls;
}

const std::string TICK_KEY = "GlobalClock.OnTick";

}  // namespace

GlobalClock* GlobalClock::getInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new GlobalClock());
  return instance.get();
}

// Looks at the holder instead of calling getInstance, so asking for the ratio does not create a
// clock.
double GlobalClock::CurrentFastForwardRatio() {
  const auto& instance = Instance();
  return instance ? instance->fastFowardRatio : 1;
}

// Installing an empty function puts the frame juggler back in use.
void GlobalClock::SetDelayedCalls(DelayedCalls calls) { Calls() = std::move(calls); }

GlobalClock::GlobalClock() : globalTimer(std::make_shared<Timekeeper>()) {}

void GlobalClock::Send(const std::string& type, std::any params) {
  GlobalClockEvent e(type, std::move(params));
  DispatchEvent(e);
}

void GlobalClock::StartClock() {
  // After a Dispose without Reset there is no Timekeeper; start on a fresh one instead of failing.
  if (!globalTimer) globalTimer = std::make_shared<Timekeeper>();
  globalTimer->AddEventListener(
      TimekeeperEvent::CHANGE, [this](platform::core::Event& e) { OnTick(e); }, 0, this, TICK_KEY);
  globalTimer->setRealTimeValue();
  globalTimer->setRealTimeTick();
  globalTimer->setTickFrequency(static_cast<std::int32_t>(BaseDelay));
  globalTimer->startTicking();
  running = true;
  stopTick = false;
  Send(GlobalClockEvent::CLOCK_START);
}

void GlobalClock::OnTick(platform::core::Event& e) {
  const auto* tick = dynamic_cast<const TimekeeperEvent*>(&e);
  platform::core::TimerEvent timer(platform::core::TimerEvent::TIMER, tick ? tick->time : 0);
  // Sent before the count moves, so a listener reading TickCount does not yet see this tick. After
  // StopClock the event still goes out and only the count stands still.
  DispatchEvent(timer);
  if (!stopTick) ++tickCount;
}

void GlobalClock::PauseClock() {
  if (!running || !globalTimer) return;
  // Cleared before the broadcast, so a listener that calls PauseClock again returns at once.
  running = false;
  globalTimer->stopTicking();
  Send(GlobalClockEvent::CLOCK_PAUSE);
  // If the clock is still paused when this runs, PauseClock returns at its first check and neither
  // broadcasts nor schedules again.
  auto repause = [] {
    if (Instance()) Instance()->PauseClock();
  };
  if (Calls()) {
    Calls()(REPAUSE_DELAY_S, repause);
  } else if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(repause, REPAUSE_DELAY_S);
  } else {
    platform::core::Trace("clock: no delayed calls; the pause is not repeated");
  }
}

void GlobalClock::ResumeClock(bool resetRegulator) {
  if (running || !globalTimer) return;
  running = true;
  stopTick = false;
  globalTimer->startTicking(resetRegulator);
  Send(GlobalClockEvent::CLOCK_RESUME, resetRegulator);
}

void GlobalClock::UpdateClock(double ms) {
  // Changes how far the value moves per tick, not how often ticks come: 2000 adds 2000 ms to the
  // value for each 1000 ms gathered. With 0 the value stands still and the Timekeeper sends no
  // tick.
  if (globalTimer) globalTimer->setTickDuration(ms);
  Send(GlobalClockEvent::CLOCK_UPDATE);
}

// Listeners on the clock itself stay subscribed; only the Timekeeper is replaced, and the new one
// does not tick until StartClock.
void GlobalClock::Reset() {
  if (globalTimer) Dispose();
  tickCount = 0;
  fastFowardRatio = 1;
  globalTimer = std::make_shared<Timekeeper>();
}

void GlobalClock::Dispose() {
  if (!globalTimer) return;
  // Must run while globalTimer is still set: without it PauseClock returns early and the timers
  // following the clock would get no clock_pause.
  PauseClock();
  running = false;
  globalTimer->RemoveEventListener(TimekeeperEvent::CHANGE, this, TICK_KEY);
  globalTimer->destroy();
  globalTimer.reset();
}

}  // namespace vodurozarorezi::clock
