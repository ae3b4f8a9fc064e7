// The game clock's repeated pause on the frame loop's own delayed calls.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "vodurozarorezi/clock/GlobalClock.h"

namespace vodurozarorezi::clock {
namespace {

TEST(GlobalClockJugglerTest, TheRepeatedPauseRunsOnTheFramesJuggler) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  platform::app::JugglerHookup hookup(h.App());
  GlobalClock::SetDelayedCalls(nullptr);
  GlobalClock& clock = *GlobalClock::getInstance();
  clock.Reset();
  clock.StartClock();
  clock.PauseClock();
  h.Step(1, 30);
  clock.ResumeClock();
  EXPECT_TRUE(clock.Running());
  h.Step(5, 30);
  EXPECT_FALSE(clock.Running()) << "the repeat 0.1 s after the pause undid the resume";
  clock.Reset();
}

}  // namespace
}  // namespace vodurozarorezi::clock
