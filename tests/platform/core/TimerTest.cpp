/*
 * Drives timers with a hand-moved clock, so that every tick falls at a known time. The fixture
 * installs the clock, and its Frames helper plays the part of the frame loop: it moves the time on
 * and then lets the shared scheduler fire what is due. Timers can therefore tick only at frame
 * ends, and the expected counts follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/TimerScheduler.h"

namespace platform::core {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  // The clock must be in place before a test body starts a timer, since the frame times passed to
  // the scheduler come from it.
  void SetUp() override { Clock::Install(clock); }
  void TearDown() override { Clock::Install(nullptr); }

  void Frames(int n, double ms) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(ms);
      TimerScheduler::Main().Advance(clock->NowMs());
    }
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(TimerTest, RepeatingTimerKeepsItsScheduleAtFrameGranularity) {
  Timer timer(50);
  std::vector<double> ticks;
  timer.AddEventListener(TimerEvent::TIMER, [&](Event& e) { ticks.push_back(static_cast<TimerEvent&>(e).timeMs); });
  timer.Start();
  Frames(120, 16);
  // 120 frames of 16 ms make 1920 ms, and 1920 / 50 gives 38 whole periods. The first tick comes
  // at 64, the first frame end past 50. Counting each period from the late tick instead would give
  // only 30.
  EXPECT_EQ(ticks.size(), 38u);
  EXPECT_EQ(ticks.front(), 64);
  EXPECT_EQ(timer.CurrentCount(), 38);
}

TEST_F(TimerTest, LateTimerTicksOncePerFrameWithoutBurst) {
  Timer timer(10);
  int ticks = 0;
  timer.AddEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
  timer.Start();
  Frames(1, 500);
  EXPECT_EQ(ticks, 1);
  // The next tick is due at 510: the frame at 505 is too early, the one at 511 is not.
  Frames(1, 5);
  EXPECT_EQ(ticks, 1);
  Frames(1, 6);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, RepeatCountEndsWithCompleteEvent) {
  Timer timer(100, 3);
  std::vector<std::string> events;
  timer.AddEventListener(TimerEvent::TIMER, [&](Event& e) { events.push_back(e.type); });
  timer.AddEventListener(TimerEvent::TIMER_COMPLETE, [&](Event& e) { events.push_back(e.type); });
  timer.Start();
  Frames(50, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"timer", "timer", "timer", "timer_complete"}));
  EXPECT_FALSE(timer.Running());
}

TEST_F(TimerTest, StopInsideOwnHandlerStops) {
  Timer timer(20);
  int ticks = 0;
  timer.AddEventListener(TimerEvent::TIMER, [&](Event&) {
    ++ticks;
    timer.Stop();
  });
  timer.Start();
  Frames(20, 10);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer.Running());
}

TEST_F(TimerTest, ResetClearsCountAndRestartMeasuresFromNow) {
  Timer timer(30);
  timer.Start();
  Frames(10, 10);
  EXPECT_EQ(timer.CurrentCount(), 3);
  timer.Reset();
  EXPECT_EQ(timer.CurrentCount(), 0);
  Frames(10, 10);
  EXPECT_EQ(timer.CurrentCount(), 0);
  timer.Start();
  // Started again at 200, the timer is due at 230, so the frames at 210 and 220 pass without a
  // tick.
  Frames(2, 10);
  EXPECT_EQ(timer.CurrentCount(), 0);
  Frames(1, 10);
  EXPECT_EQ(timer.CurrentCount(), 1);
}

TEST_F(TimerTest, TimerDestroyedByAnotherTimersHandlerIsSkipped) {
  auto victim = std::make_unique<Timer>(10);
  Timer killer(10);
  int victimTicks = 0;
  killer.AddEventListener(TimerEvent::TIMER, [&](Event&) { victim.reset(); });
  victim->AddEventListener(TimerEvent::TIMER, [&](Event&) { ++victimTicks; });
  // Both timers fall due in the same frame, and the killer, started first, destroys the other
  // before its turn.
  killer.Start();
  victim->Start();
  Frames(3, 10);
  EXPECT_EQ(victimTicks, 0);
  EXPECT_EQ(TimerScheduler::Main().RunningCount(), 1u);
}

}  // namespace
}  // namespace platform::core
