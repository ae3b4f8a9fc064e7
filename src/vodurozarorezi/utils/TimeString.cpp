// Time-left and last-seen texts.
#include "vodurozarorezi/utils/TimeString.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace vodurozarorezi::utils {

namespace {

// Null until SetTextSource is called; Format then falls back to the key itself.
std::shared_ptr<const ITextSource>& Source() {
  static std::shared_ptr<const ITextSource> source;
  return source;
}

std::string Whole(double v) {
  // Converting a double outside the range of long long is undefined, so such values, infinities
  // and NaN become "0" before the cast.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return "0";
  return std::to_string(static_cast<long long>(v));
}
double Round(double v) { return std::floor(v + 0.5); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder is
  // not expanded again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void TimeString::SetTextSource(std::shared_ptr<const ITextSource> source) { Source() = std::move(source); }

std::string TimeString::Format(const std::string& key, const std::string& a, const std::string& b) {
  if (!Source()) {
    platform::core::Trace("utils: no text source for '" + key + "'");
    return key;
  }
  std::string text = Source()->GetValue(key);
  ReplaceAll(text, "{0}", a);
  ReplaceAll(text, "{1}", b);
  return text;
}

std::optional<std::string> TimeString::GetTimeLeftString(double endTime) {
  const double s = (endTime - platform::core::Clock::Current().DateMs()) / 1000;
  if (s < 0) return std::nullopt;
  // Reached with zero, NaN or positive infinity, as negative values have already returned null.
  if (!(s > 0) || !std::isfinite(s)) return std::string();
  if (s < 3600) {
    // Rounding comes before the unit is chosen: 59.6 s becomes 60 and is shown as 1 minute 0
    // seconds, and 3599.7 s falls through to 1 hour 0 minutes.
    const double whole = Round(s);
    if (whole < 60) return Format("Upgrade.TimeFormat.Seconds", Whole(whole));
    if (whole < 3600) {
      const double m = std::floor(whole / 60);
      return Format("Upgrade.TimeFormat.Minutes", Whole(m), Whole(whole - 60 * m));
    }
    return Format("Upgrade.TimeFormat.Hours", "1", "0");
  }
  if (s < 86400) {
    const double h = std::floor(s / 3600);
    // Leftover seconds are cut, not rounded, so the minutes cannot reach 60: 7384 s gives 2 hours
    // 3 minutes.
    return Format("Upgrade.TimeFormat.Hours", Whole(h), Whole(std::floor((s - 3600 * h) / 60)));
  }
  // Working from whole hours keeps the remainder between 0 and 23: 90000 s is 25 hours, so 1 day 1
  // hour.
  const double hours = std::floor(s / 3600);
  const double d = std::floor(hours / 24);
  return Format("Upgrade.TimeFormat.Days", Whole(d), Whole(hours - 24 * d));
}

std::string TimeString::GetNullTimeLeftString() { return Format("Upgrade.TimeFormat.Seconds", "0"); }

std::string TimeString::GetTimeElapsed(double sinceEpochDate) {
  const double m = (platform::core::Clock::Current().DateMs() - sinceEpochDate) / 60000;
  // An infinitely late date makes `m` negative infinity and reads as online; NaN or an infinitely
  // early date gives the not-available text.
  if (!std::isfinite(m)) return Format(m < 0 ? "TimeString.GetTimeElapsed.OnlineNow" : "TimeString.GetTimeElapsed.NA");
  // Also catches dates in the future, for which `m` is negative.
  if (m <= 5) return Format("TimeString.GetTimeElapsed.OnlineNow");
  if (m <= 60) return Format("TimeString.GetTimeElapsed.MinutesAgo", Whole(Round(m)));
  if (m <= 120) return Format("TimeString.GetTimeElapsed.1HourAgo");
  // Starts above 120 minutes, so the rounded number is at least 2: 121 minutes gives 2, 150 gives
  // 3.
  if (m <= 1440) return Format(HOURS_AGO_KEY, Whole(Round(m / 60)));
  if (m <= 2880) return Format("TimeString.GetTimeElapsed.1DayAgo");
  return Format("TimeString.GetTimeElapsed.DaysAgo", Whole(Round(m / 1440)));
}

}  // namespace vodurozarorezi::utils
