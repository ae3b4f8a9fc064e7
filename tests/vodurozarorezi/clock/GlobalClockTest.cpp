/*
 * Drives the single GlobalClock with regulator events on a manual time source and checks its
 * state, its tick count and the events it sends. Listen() attaches one recorder to the clock's
 * event types, so each test compares the whole event sequence as a list of strings. Regulate moves
 * time on in steps, 50 ms in most tests, and the clock ticks once the gathered time has passed a
 * second. A pause also repeats itself 100 ms later, so any test that resumes or starts soon after
 * a pause depends on how much time it lets go by.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "platform/core/TimerEvent.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/clock/GlobalClockEvent.h"

namespace vodurozarorezi::clock::test {
namespace {

class GlobalClockTest : public ClockFixture {
 protected:
  // One instance serves the whole process, so state left by a test would carry over unless it is
  // reset.
  GlobalClock& clock = *GlobalClock::getInstance();
  std::vector<std::string> log;

  // Events sent before this call are not in the log, so tests call it first when they compare full
  // sequences.
  void Listen() {
    for (const auto& t : {GlobalClockEvent::CLOCK_START, GlobalClockEvent::CLOCK_PAUSE, GlobalClockEvent::CLOCK_RESUME,
                          GlobalClockEvent::CLOCK_UPDATE, platform::core::TimerEvent::TIMER})
      clock.AddEventListener(t, Recorder(log));
  }
};

TEST_F(GlobalClockTest, StartsStoppedAndCountsOneTickPerSecondOnceStarted) {
  EXPECT_FALSE(clock.Running());
  Listen();
  clock.StartClock();
  EXPECT_TRUE(clock.Running());
  EXPECT_EQ(clock.GlobalTimer()->getValue(), manual->DateMs());
  // 20 events of 50 ms make exactly 1000 ms, and a tick needs more than that; the next event
  // brings 1050 ms.
  Regulate(20, 50);
  EXPECT_EQ(clock.TickCount(), 0);
  Regulate();
  EXPECT_EQ(clock.TickCount(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"clock_start", "timer"}));
  EXPECT_EQ(clock.Days(), 0.5);
}

TEST_F(GlobalClockTest, PauseAndResumeSendOnlyOnAChange) {
  Listen();
  clock.PauseClock();
  EXPECT_TRUE(log.empty()) << "a stopped clock is not paused again";
  clock.StartClock();
  clock.ResumeClock();
  EXPECT_EQ(log, (std::vector<std::string>{"clock_start"})) << "a running clock is not resumed";
  clock.PauseClock();
  clock.PauseClock();
  EXPECT_FALSE(clock.Running());
  clock.ResumeClock(true);
  EXPECT_EQ(log, (std::vector<std::string>{"clock_start", "clock_pause", "clock_resume"}));
}

TEST_F(GlobalClockTest, ResumeCarriesTheResetRegulatorFlag) {
  bool flag = false;
  clock.AddEventListener(GlobalClockEvent::CLOCK_RESUME, [&](platform::core::Event& e) { flag = *e.Params<bool>(); });
  clock.StartClock();
  clock.PauseClock();
  clock.ResumeClock(true);
  EXPECT_TRUE(flag);
}

TEST_F(GlobalClockTest, AResumeWithinAHundredMillisecondsOfAPauseIsUndone) {
  Listen();
  clock.StartClock();
  clock.PauseClock();
  // Half of the 100 ms window: the resume below takes effect at once, and the repeated pause then
  // undoes it.
  Regulate(50);
  clock.ResumeClock();
  EXPECT_TRUE(clock.Running());
  Regulate(50);  // the repeated pause runs now
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(log, (std::vector<std::string>{"clock_start", "clock_pause", "clock_resume", "clock_pause"}));
  Regulate(100);  // and repeats once more, finding the clock paused
  clock.ResumeClock();
  Regulate(200);
  EXPECT_TRUE(clock.Running()) << "a resume after the repeat window stays";
}

TEST_F(GlobalClockTest, AStartWithinTheRepeatWindowIsUndoneToo) {
  clock.StartClock();
  clock.PauseClock();
  clock.StartClock();
  Regulate(100);
  EXPECT_FALSE(clock.Running());
}

TEST_F(GlobalClockTest, StopClockKeepsTimerEventsButFreezesTheCount) {
  Listen();
  clock.StartClock();
  // The 21st event reaches 1050 ms and ticks, leaving 50 ms gathered.
  Regulate(21, 50);
  ASSERT_EQ(clock.TickCount(), 1);
  clock.StopClock();
  log.clear();
  // With 50 ms left over, events 20 and 40 each pass a second, hence two timer events while the
  // count stays at 1.
  Regulate(40, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "timer"}));
  EXPECT_EQ(clock.TickCount(), 1);
  clock.StartClock();
  Regulate(20, 50);
  EXPECT_EQ(clock.TickCount(), 2);
}

TEST_F(GlobalClockTest, ResetLeavesAFreshStoppedClock) {
  clock.StartClock();
  clock.SetFastFowardRatio(3);
  Regulate(30, 50);
  // Kept to show that Reset puts a new timer in place instead of rewinding the old one.
  auto old = clock.GlobalTimer();
  clock.Reset();
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.TickCount(), 0);
  EXPECT_EQ(clock.FastFowardRatio(), 1);
  EXPECT_NE(clock.GlobalTimer(), old);
  EXPECT_FALSE(clock.GlobalTimer()->Running());
}

TEST_F(GlobalClockTest, DisposeTwiceIsHarmlessAndStartRecovers) {
  clock.StartClock();
  clock.Dispose();
  clock.Dispose();
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.GlobalTimer(), nullptr);
  // Dispose left no timer, so this start has to work from a null one.
  clock.StartClock();
  EXPECT_TRUE(clock.Running());
}

TEST_F(GlobalClockTest, UpdateClockSetsTheTickDuration) {
  Listen();
  // The clock was not started: the new duration is stored and announced even while it stands
  // still.
  clock.UpdateClock(250);
  EXPECT_EQ(clock.Delay(), 250);
  EXPECT_EQ(log, (std::vector<std::string>{"clock_update"}));
}

}  // namespace
}  // namespace vodurozarorezi::clock::test
