/*
 * Checks how a span of milliseconds splits into parts and converts to totals. Parts are what
 * remains after the larger units, while totals express the whole span in one unit.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/utils/TimeSpan.h"

namespace vodurozarorezi::utils {
namespace {

TEST(TimeSpanTest, PartsAndTotals) {
  struct Case {
    const char* name;
    TimeSpan span;
    int days, hours, minutes, seconds, ms;
  };
  // Parts are cut towards zero and carry the sign: -90.5 minutes is -1 hour, -30 minutes and -30
  // seconds.
  const std::vector<Case> cases = {
      {"90 s between dates", TimeSpan::fromDates(1000, 91000), 0, 0, 1, 30, 0},
      {"24 h", TimeSpan::fromHours(24), 1, 0, 0, 0, 0},
      {"mixed", TimeSpan(3 * 86400000.0 + 5 * 3600000.0 + 7 * 60000.0 + 9 * 1000.0 + 11), 3, 5, 7, 9, 11},
      {"negative", TimeSpan::fromMinutes(-90.5), 0, -1, -30, -30, 0},
      {"fraction rounded down", TimeSpan::fromMilliseconds(1500.9), 0, 0, 0, 1, 500},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.days(), c.days) << c.name;
    EXPECT_EQ(c.span.hours(), c.hours) << c.name;
    EXPECT_EQ(c.span.minutes(), c.minutes) << c.name;
    EXPECT_EQ(c.span.seconds(), c.seconds) << c.name;
    EXPECT_EQ(c.span.milliseconds(), c.ms) << c.name;
  }
  EXPECT_EQ(TimeSpan::fromHours(24).totalMilliseconds(), 86400000);
  EXPECT_EQ(TimeSpan::fromSeconds(90).totalMinutes(), 1.5);
  EXPECT_EQ(TimeSpan::fromDays(2).totalHours(), 48);
  // 15 minutes are 900000 ms, and add counts in milliseconds.
  EXPECT_EQ(TimeSpan::fromMinutes(15).add(1000), 901000);
}

}  // namespace
}  // namespace vodurozarorezi::utils
