/*
 * Checks the texts for time left and for time since last seen, in English and French. A table
 * stands in for the game's texts, and a manual clock keeps the present fixed, so each end time is
 * an exact distance from Now(). The text source and the clock are both static state: they are set
 * before a call and cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/ManualClock.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::utils {
namespace {

class TableTexts : public ITextSource {
 public:
  explicit TableTexts(std::map<std::string, std::string> texts) : texts(std::move(texts)) {}
  std::string GetValue(const std::string& key) const override {
    auto it = texts.find(key);
    // A missing text comes back as its own key, so a wrong key shows up in the failed comparison
    // instead of as an empty string.
    return it == texts.end() ? key : it->second;
  }

 private:
  std::map<std::string, std::string> texts;
};

const std::map<std::string, std::string> ENGLISH = {
    {"Upgrade.TimeFormat.Seconds", "{0}s"},
    {"Upgrade.TimeFormat.Minutes", "{0}m {1}s"},
    {"Upgrade.TimeFormat.Hours", "{0}h {1}m"},
    {"Upgrade.TimeFormat.Days", "{0}d {1}h"},
    {"TimeString.GetTimeElapsed.NA", "N/A"},
    {"TimeString.GetTimeElapsed.OnlineNow", "Online now"},
    {"TimeString.GetTimeElapsed.MinutesAgo", "{0} minutes ago"},
    {"TimeString.GetTimeElapsed.1HourAgo", "1 hour ago"},
    {"TimeString.GetTimeElapsed.HoursAgo", "{0} hours ago"},
    {"TimeString.GetTimeElapsed.1DayAgo", "1 day ago"},
    {"TimeString.GetTimeElapsed.DaysAgo", "{0} days ago"},
};
// The patterns differ from the English ones in spacing as well as words, so a unit or space built
// into the code would fail here.
const std::map<std::string, std::string> FRENCH = {
    {"Upgrade.TimeFormat.Seconds", "{0} s"},
    {"Upgrade.TimeFormat.Minutes", "{0} min {1} s"},
    {"Upgrade.TimeFormat.Hours", "{0} h {1} min"},
    {"Upgrade.TimeFormat.Days", "{0} j {1} h"},
    {"TimeString.GetTimeElapsed.NA", "N/D"},
    {"TimeString.GetTimeElapsed.OnlineNow", "En ligne"},
    {"TimeString.GetTimeElapsed.MinutesAgo", "Il y a {0} minutes"},
    {"TimeString.GetTimeElapsed.1HourAgo", "Il y a 1 heure"},
    {"TimeString.GetTimeElapsed.HoursAgo", "Il y a {0} heures"},
    {"TimeString.GetTimeElapsed.1DayAgo", "Il y a 1 jour"},
    {"TimeString.GetTimeElapsed.DaysAgo", "Il y a {0} jours"},
};

class TimeStringTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::core::Clock::Install(clock); }
  void TearDown() override {
    TimeString::SetTextSource(nullptr);
    platform::core::Clock::Install(nullptr);
  }
  double Now() const { return clock->DateMs(); }
  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
};

TEST_F(TimeStringTest, TimeLeftInTwoLanguages) {
  struct Case {
    double secondsAhead;
    const char* english;
    const char* french;
  };
  // Seconds are rounded before they are split: 59.6 becomes 60 and carries to 1m 0s. Only the two
  // largest units are shown and the rest is dropped, so 3 d 5 h 59 min stays 3d 5h.
  const std::vector<Case> cases = {
      {0.4, "0s", "0 s"},
      {59.4, "59s", "59 s"},
      {59.6, "1m 0s", "1 min 0 s"},  // carried: never "60s"
      {90.4, "1m 30s", "1 min 30 s"},
      {119.6, "2m 0s", "2 min 0 s"},  // carried: never "1m 60s"
      {3599.6, "1h 0m", "1 h 0 min"},
      {3600 + 59 * 60 + 59, "1h 59m", "1 h 59 min"},
      {3 * 86400 + 5 * 3600 + 59 * 60, "3d 5h", "3 j 5 h"},
  };
  for (const auto& [language, texts] : {std::pair{0, ENGLISH}, std::pair{1, FRENCH}}) {
    TimeString::SetTextSource(std::make_shared<TableTexts>(texts));
    for (const auto& c : cases) {
      auto text = TimeString::GetTimeLeftString(Now() + c.secondsAhead * 1000);
      ASSERT_TRUE(text.has_value()) << c.secondsAhead;
      EXPECT_EQ(*text, language == 0 ? c.english : c.french) << c.secondsAhead;
    }
  }
}

TEST_F(TimeStringTest, PastNowAndUnsetEndTimes) {
  TimeString::SetTextSource(std::make_shared<TableTexts>(ENGLISH));
  // An end time in the past gives no value at all, while one that is exactly now or NaN gives an
  // empty string; callers can tell the two apart.
  EXPECT_FALSE(TimeString::GetTimeLeftString(Now() - 1).has_value());
  EXPECT_EQ(TimeString::GetTimeLeftString(Now()), std::string());
  EXPECT_EQ(TimeString::GetTimeLeftString(std::nan("")), std::string());
  EXPECT_EQ(TimeString::GetNullTimeLeftString(), "0s");
}

TEST_F(TimeStringTest, LastSeenInTwoLanguages) {
  struct Case {
    double minutesAgo;
    const char* english;
    const char* french;
  };
  // Up to and including 5 minutes counts as online, as does a time in the future. 5.5 minutes
  // round up to 6, and 150 minutes are 2.5 hours and round to 3. 60 minutes are still told in
  // minutes, and 90 still read as 1 hour.
  const std::vector<Case> cases = {
      {3, "Online now", "En ligne"},
      {5, "Online now", "En ligne"},
      {-2, "Online now", "En ligne"},
      {5.5, "6 minutes ago", "Il y a 6 minutes"},
      {60, "60 minutes ago", "Il y a 60 minutes"},
      {90, "1 hour ago", "Il y a 1 heure"},
      {150, "3 hours ago", "Il y a 3 heures"},
      {30 * 60, "1 day ago", "Il y a 1 jour"},
      {100 * 60, "4 days ago", "Il y a 4 jours"},
  };
  for (const auto& [language, texts] : {std::pair{0, ENGLISH}, std::pair{1, FRENCH}}) {
    TimeString::SetTextSource(std::make_shared<TableTexts>(texts));
    for (const auto& c : cases)
      EXPECT_EQ(TimeString::GetTimeElapsed(Now() - c.minutesAgo * 60000), language == 0 ? c.english : c.french)
          << c.minutesAgo;
    // A NaN time means no known visit and gets its own text rather than a number.
    EXPECT_EQ(TimeString::GetTimeElapsed(std::nan("")), language == 0 ? "N/A" : "N/D");
  }
}

}  // namespace
}  // namespace vodurozarorezi::utils
