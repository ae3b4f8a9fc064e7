// A duration in whole milliseconds (negative for a span that runs backwards).
#pragma once

#include <cstdint>

namespace vodurozarorezi::utils {

class TimeSpan {
 public:
  static constexpr double MILLISECONDS_IN_DAY = 86400000;
  static constexpr double MILLISECONDS_IN_HOUR = 3600000;
  static constexpr double MILLISECONDS_IN_MINUTE = 60000;
  static constexpr double MILLISECONDS_IN_SECOND = 1000;

  // The total is rounded down to a whole number of milliseconds.
  explicit TimeSpan(double milliseconds = 0);

  static TimeSpan fromDates(double startMs, double endMs) { return TimeSpan(endMs - startMs); }
  static TimeSpan fromMilliseconds(double ms) { return TimeSpan(ms); }
  static TimeSpan fromSeconds(double s) { return TimeSpan(s * MILLISECONDS_IN_SECOND); }
  static TimeSpan fromMinutes(double m) { return TimeSpan(m * MILLISECONDS_IN_MINUTE); }
  static TimeSpan fromHours(double h) { return TimeSpan(h * MILLISECONDS_IN_HOUR); }
  static TimeSpan fromDays(double d) { return TimeSpan(d * MILLISECONDS_IN_DAY); }

  // Parts, cut towards zero.
  std::int32_t days() const;
  std::int32_t hours() const;
  std::int32_t minutes() const;
  std::int32_t seconds() const;
  std::int32_t milliseconds() const;

  double totalDays() const { return totalMs / MILLISECONDS_IN_DAY; }
  double totalHours() const { return totalMs / MILLISECONDS_IN_HOUR; }
  double totalMinutes() const { return totalMs / MILLISECONDS_IN_MINUTE; }
  double totalSeconds() const { return totalMs / MILLISECONDS_IN_SECOND; }
  double totalMilliseconds() const { return totalMs; }

  // The date (ms since the epoch) that lies this span after `dateMs`.
  double add(double dateMs) const { return dateMs + totalMs; }

 private:
  double totalMs;
};

}  // namespace vodurozarorezi::utils
