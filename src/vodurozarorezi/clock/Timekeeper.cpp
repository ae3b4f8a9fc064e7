// The shared regulator and the tick arithmetic of every Timekeeper.
#include "vodurozarorezi/clock/Timekeeper.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/TimerEvent.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"

namespace vodurozarorezi::clock {

namespace {

// Drives the Timekeepers from one platform timer whose listener calls OnRegulator on each
// subscriber in turn. OnRegulator turns elapsed run time into gathered milliseconds and calls
// Advance when they exceed the tick frequency; Advance moves the value, counts the tick and sends
// the events. The subscriber list holds raw pointers, so a Timekeeper joins in its constructor and
// must leave before its memory goes.
constexpr std::int32_t MAX_GAP_MS = 500;

struct RegulatorState {
  std::unique_ptr<platform::core::Timer> timer;
  // In order of subscription; a Timekeeper leaves in destroy() or its destructor.
  std::vector<Timekeeper*> subscribers;
  // Holds the same pointers as subscribers, for a quick membership test; Subscribe and Unsubscribe
  // must change both together.
  std::unordered_set<Timekeeper*> live;
};

// Lives to the end of the process: Timekeepers held by other statics leave it during exit.
RegulatorState& State() {
  static RegulatorState& state = *std::make_unique<RegulatorState>().release();
  return state;
}

bool IsSubscribed(Timekeeper* keeper) { return State().live.count(keeper) != 0; }

void Subscribe(Timekeeper* keeper) {
  if (State().live.insert(keeper).second) State().subscribers.push_back(keeper);
}

void Unsubscribe(Timekeeper* keeper) {
  if (State().live.erase(keeper) == 0) return;
  auto& subs = State().subscribers;
  subs.erase(std::remove(subs.begin(), subs.end(), keeper), subs.end());
}

}  // namespace

platform::core::Timer& Timekeeper::Regulator() {
  RegulatorState& state = State();
  if (!state.timer) {
    state.timer = std::make_unique<platform::core::Timer>(REGULATOR_PERIOD);
    state.timer->AddEventListener(platform::core::TimerEvent::TIMER, [](platform::core::Event&) {
      // Listeners may create or destroy Timekeepers during the loop. The copy keeps the iteration
      // valid, and the live check skips pointers that have left since.
      std::vector<Timekeeper*> snapshot = State().subscribers;
      for (Timekeeper* keeper : snapshot) {
        if (IsSubscribed(keeper)) keeper->OnRegulator();
      }
    });
    state.timer->Start();
  }
  return *state.timer;
}

std::int32_t Timekeeper::RunTimeMs() {
  return static_cast<std::int32_t>(std::floor(platform::core::Clock::Current().NowMs()));
}

Timekeeper::Timekeeper() : regulatorCache(RunTimeMs()) {
  Regulator();
  Subscribe(this);
}

Timekeeper::~Timekeeper() { Unsubscribe(this); }

void Timekeeper::setRealTimeValue() { time = platform::core::Clock::Current().DateMs(); }

void Timekeeper::setRealTimeTick() {
  tickDuration = 1000;
  tickFrequency = 1000;
}

void Timekeeper::startTicking(bool resetRegulator) {
  isTicking = true;
  // If the last regulator event was 30 ms ago and the next comes in 20 ms, that event counts 20 ms
  // with the reset and 50 ms without it.
  if (resetRegulator) regulatorCache = RunTimeMs();
  TimekeeperEvent e(TimekeeperEvent::START, -1);
  DispatchEvent(e);
}

void Timekeeper::stopTicking() {
  isTicking = false;
  TimekeeperEvent e(TimekeeperEvent::STOP, -1);
  DispatchEvent(e);
}

void Timekeeper::destroy() { Unsubscribe(this); }

void Timekeeper::OnRegulator() {
  // A listener of the tick may release this Timekeeper; hold it until the event is done.
  std::shared_ptr<Timekeeper> self = weak_from_this().lock();
  const std::int32_t now = RunTimeMs();
  double elapsed = static_cast<double>(now) - regulatorCache;
  if (elapsed > MAX_GAP_MS) elapsed = REGULATOR_PERIOD;
  elapsed *= GlobalClock::CurrentFastForwardRatio();
  // Truncation drops the fraction at each event: 51 ms at ratio 1.5 adds 76, not 76.5.
  if (isTicking) regulatorAcc = static_cast<std::int32_t>(std::trunc(regulatorAcc + elapsed));
  // Strictly greater: with frequency 1000, a sum of 1000 waits for the next event, while 980 + 50
  // = 1030 ticks and carries 30 over.
  if (regulatorAcc > tickFrequency) {
    regulatorAcc -= tickFrequency;
    if (isTicking) Advance();
  }
  // Updated even when not ticking, so time spent stopped is not counted after a restart.
  regulatorCache = now;
}

void Timekeeper::Advance() {
  const double value = time + tickDuration;
  // A tick duration of 0 ends here, with no event and no repeat used up.
  if (value == time) return;
  time = value;
  if (repeatCount == 0 || tickCount < repeatCount) {
    ++tickCount;
    TimekeeperEvent change(TimekeeperEvent::CHANGE, time);
    DispatchEvent(change);
  }
  if (tickCount == repeatCount) {
    stopTicking();
    // Zeroed before "completed" goes out, so a listener that starts the timer again gets the full
    // number of repeats.
    tickCount = 0;
    TimekeeperEvent completed(TimekeeperEvent::COMPLETED, time);
    DispatchEvent(completed);
  }
}

}  // namespace vodurozarorezi::clock
