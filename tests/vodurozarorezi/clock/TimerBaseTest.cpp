/*
 * Checks how a TimerBase follows the global clock: a clock pause interrupts a running timer and a
 * resume lets it finish its interval, while a timer that was stopped or used up stays stopped. The
 * fixture starts the clock, then records the time of each tick of its timer. RunUntil advances
 * regulator events to a point in time, so expected ticks fall on multiples of 50 ms, at the first
 * event strictly past the interval. After a pause, tests let more than 100 ms go by before
 * resuming, or let none pass after the resume, because the clock repeats a pause after that time.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "vodurozarorezi/clock/GlobalClockEvent.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"
#include "vodurozarorezi/clock/TimerBase.h"
#include "vodurozarorezi/clock/TimerBaseRenderer.h"

namespace vodurozarorezi::clock::test {
namespace {

class TimerBaseTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    clock.StartClock();
    timer.timer->AddEventListener(TimekeeperEvent::CHANGE, [this](platform::core::Event&) { ticks.push_back(Now()); });
  }
  // The timer listens to the clock, so it is disposed before the base fixture takes its own state
  // down.
  void TearDown() override {
    timer.Dispose();
    ClockFixture::TearDown();
  }
  double Now() const { return manual->NowMs() - start; }
  // Runs the regulator until `ms` after the start of the test.
  void RunUntil(double ms) {
    while (Now() < ms) Regulate();
  }

  GlobalClock& clock = *GlobalClock::getInstance();
  TimerBase timer;
  std::vector<double> ticks;
  double start = 0;
};

TEST_F(TimerBaseTest, AClockPauseInterruptsAndTheResumeFinishesTheInterval) {
  timer.StartTimer(1000);
  RunUntil(600);  // 600 ms gathered
  clock.PauseClock();
  RunUntil(5000);
  EXPECT_TRUE(ticks.empty());
  clock.ResumeClock();
  RunUntil(6000);
  // 450 ms more pass the 1000 ms mark (strictly), so the tick comes 450 ms after the resume
  EXPECT_EQ(ticks, (std::vector<double>{5450}));
}

// A resume may restart only a timer that the clock itself interrupted. Stopping during the pause
// cancels that interruption.
TEST_F(TimerBaseTest, WhatTheClockDoesToAStoppedOrUnstartedTimer) {
  struct Case {
    const char* name;
    std::function<void(TimerBase&, GlobalClock&)> act;
  };
  const std::vector<Case> cases = {
      {"never started", [](TimerBase&, GlobalClock& c) { c.PauseClock(); }},
      {"stopped before the pause",
       [](TimerBase& t, GlobalClock& c) {
         t.StartTimer(1000);
         t.Stop();
         c.PauseClock();
       }},
      {"stopped during the pause",
       [](TimerBase& t, GlobalClock& c) {
         t.StartTimer(1000);
         c.PauseClock();
         t.Stop();
       }},
  };
  for (const auto& c : cases) {
    TimerBase t;
    c.act(t, clock);
    // 200 ms outlasts the clock's repeated pause. Resumed sooner, the clock would pause again and
    // could hide a timer that was wrongly restarted.
    RunUntil(Now() + 200);
    clock.ResumeClock();
    EXPECT_FALSE(t.timer->Running()) << c.name;
    // Puts the shared clock back into the running state that the next case expects.
    clock.Reset();
    clock.StartClock();
  }
}

TEST_F(TimerBaseTest, UpdateIntervalRetimesARunningOrInterruptedTimer) {
  timer.StartTimer(1000);
  // The interval is given in seconds here but in milliseconds to StartTimer: 0.5 means 500 ms. The
  // first tick comes at 550, the first event past 500, and the 50 ms left over makes the later
  // ones 500 apart.
  timer.UpdateInterval(0.5);
  RunUntil(1600);
  EXPECT_EQ(ticks, (std::vector<double>{550, 1050, 1550}));
  clock.PauseClock();
  RunUntil(2000);
  timer.UpdateInterval(1);
  EXPECT_TRUE(timer.timer->Running()) << "restarts at once, though the clock is paused";
  EXPECT_EQ(timer.timer->getTickFrequency(), 1000);
}

TEST_F(TimerBaseTest, UpdateIntervalLeavesStoppedTimersAlone) {
  // Not started yet, so there is no interval to change and the call must not start the timer.
  timer.UpdateInterval(2);
  EXPECT_FALSE(timer.timer->Running());
  timer.StartTimer(1000);
  timer.Stop();
  timer.UpdateInterval(2);
  EXPECT_FALSE(timer.timer->Running());
  // Still the 1000 from StartTimer; the 2 seconds asked for above were not stored.
  EXPECT_EQ(timer.timer->getTickFrequency(), 1000);
}

TEST_F(TimerBaseTest, ARepeatCountStopsTheTimerForGood) {
  timer.StartTimer(200, 2);
  RunUntil(2000);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_FALSE(timer.timer->Running());
  // The timer ended by itself, so this pause has nothing to interrupt and the resume nothing to
  // restart.
  clock.PauseClock();
  RunUntil(2200);
  clock.ResumeClock();
  RunUntil(3000);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_FALSE(timer.timer->Running());
}

TEST_F(TimerBaseTest, StartingAgainKeepsCountingTowardsTheRepeats) {
  timer.StartTimer(200, 3);
  RunUntil(500);
  // At 200 ms the ticks come at 250 and 450.
  ASSERT_EQ(ticks.size(), 2u);
  timer.Stop();
  // Neither Stop nor a new start clears the two ticks already counted, so a limit of 3 leaves room
  // for just one more.
  timer.StartTimer(200, 3);
  RunUntil(2000);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(TimerBaseTest, OnlyTimerBaseForwardsTheClockEvents) {
  TimerBaseRenderer renderer;
  std::vector<std::string> baseLog, rendererLog;
  for (const auto& t : {GlobalClockEvent::CLOCK_PAUSE, GlobalClockEvent::CLOCK_RESUME}) {
    timer.AddEventListener(t, Recorder(baseLog));
    renderer.AddEventListener(t, Recorder(rendererLog));
  }
  timer.StartTimer(1000);
  renderer.StartTimer(1000);
  // No time passes between the pause and the resume, so the repeated pause does not run before the
  // checks.
  clock.PauseClock();
  clock.ResumeClock();
  EXPECT_EQ(baseLog, (std::vector<std::string>{"clock_pause", "clock_resume"}));
  EXPECT_TRUE(rendererLog.empty());
  EXPECT_TRUE(renderer.timer->Running());
}

TEST_F(TimerBaseTest, DisposeTwiceIsHarmlessAndDetachesFromTheClock) {
  TimerBase t;
  t.StartTimer(1000);
  t.Dispose();
  t.Dispose();
  EXPECT_EQ(t.timer, nullptr);
  // The fixture's own timer exists but was not started. A timer attaches to the clock when it
  // starts, so no listener of that one can upset these two checks.
  EXPECT_FALSE(clock.HasEventListener(GlobalClockEvent::CLOCK_PAUSE));
  EXPECT_FALSE(clock.HasEventListener(GlobalClockEvent::CLOCK_RESUME));
}

TEST_F(TimerBaseTest, ASubclassCanDetachFromTheClockForGood) {
  struct Detached : TimerBase {
    // The base attaches to the clock from its own START listener. Removing that listener, found by
    // target and key, before the first start means the clock's pause never reaches this timer.
    Detached() { timer->RemoveEventListener(TimekeeperEvent::START, this, START_LISTEN_KEY); }
  } detached;
  detached.StartTimer(75);
  clock.PauseClock();
  EXPECT_TRUE(detached.timer->Running());
  detached.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::clock::test
