// Localized texts of the time left until an end time and of the time since a user was last seen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "vodurozarorezi/utils/ITextSource.h"

namespace vodurozarorezi::utils {

class TimeString {
 public:
  // The language file's key of the last-seen text for 2 to 24 hours ago ({0} = hours).
  static inline const std::string HOURS_AGO_KEY = "TimeString.GetTimeElapsed.HoursAgo";

  static void SetTextSource(std::shared_ptr<const ITextSource> source);

  // Null when the end time (ms since the epoch) has passed, "" when it is exactly now (or not a
  // number). Seconds carry into minutes and minutes into hours, so no text shows 60 seconds.
  static std::optional<std::string> GetTimeLeftString(double endTime);
  // The seconds text with 0, shown in place of a null or empty time-left text.
  static std::string GetNullTimeLeftString();
  static std::string GetTimeElapsed(double sinceEpochDate);

  // The key's text with {0} and {1} replaced.
  static std::string Format(const std::string& key, const std::string& a = {}, const std::string& b = {});
};

}  // namespace vodurozarorezi::utils
