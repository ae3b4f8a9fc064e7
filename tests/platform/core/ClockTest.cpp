/*
 * Checks that the installed clock is the one Clock::Current() hands out, that installing null
 * brings back the real clock, and that the real clock never steps backwards between readings.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RealClock.h"

namespace platform::core {
namespace {

TEST(ClockTest, InstalledManualClockIsWhatEveryoneReads) {
  auto manual = std::make_shared<ManualClock>(1000.0);
  Clock::Install(manual);
  manual->Advance(250);
  EXPECT_EQ(Clock::Current().NowMs(), 250);
  // The starting date of 1000 plus the 250 advanced.
  EXPECT_EQ(Clock::Current().DateMs(), 1250);
  manual->SetDate(5000);
  EXPECT_EQ(Clock::Current().DateMs(), 5000);
  Clock::Install(nullptr);
  EXPECT_NE(dynamic_cast<RealClock*>(&Clock::Current()), nullptr);
}

TEST(ClockTest, RealClockIsMonotonicAndDatesAreRecent) {
  RealClock real;
  double a = real.NowMs();
  double b = real.NowMs();
  EXPECT_LE(a, b);
  EXPECT_GT(real.DateMs(), 1.7e12);  // after late 2023
}

}  // namespace
}  // namespace platform::core
