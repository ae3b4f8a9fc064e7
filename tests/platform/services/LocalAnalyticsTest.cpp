// Local analytics: JSON lines in the data directory, never the tracking id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalAnalytics.h"

using platform::services::local::LocalAnalytics;

namespace {
// A file that can't be opened gives an empty list, because the first getline fails. A line that
// isn't valid JSON makes parse throw, so a half-written line fails the test instead of being
// skipped.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}
}  // namespace

TEST(LocalAnalytics, AppendsViewsAndEventsAsJsonLines) {
  services_test::ServiceClock clock;
  auto path = std::filesystem::path(HW_TEST_BINARY_DIR) / "analytics" / "hits.jsonl";
  // Lines left by an earlier run would break the exact count of three below. It also removes the
  // directory, so the service has to create it before it can write.
  std::filesystem::remove_all(path.parent_path());
  LocalAnalytics analytics(path);
  analytics.SendScreenView("Before");  // no tracker yet: dropped
  analytics.CreateTracker("UA-SECRET-1");
  analytics.SendScreenView("Homescreen");
  analytics.SendEvent("Shop", "Buy", "Skin \"2\"", 150);
  // NaN stands for an event without a value. The third line must leave the "value" key out
  // altogether, which is why contains is checked and not a null.
  analytics.SendEvent("Shop", "Open", "", std::nan(""));
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["type"], "screenview");
  EXPECT_EQ(lines[0]["name"], "Homescreen");
  // Milliseconds since 1970: 2026-01-01 00:00:00 UTC, where the clock still stands because nothing
  // has stepped it.
  EXPECT_EQ(lines[0]["time"], 1767225600000.0);
  EXPECT_EQ(lines[1]["label"], "Skin \"2\"");
  EXPECT_EQ(lines[1]["value"], 150);
  EXPECT_FALSE(lines[2].contains("value"));
  // Searches the raw text, so the id would be found under any key or inside any string.
  std::ifstream raw(path);
  std::string all((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_EQ(all.find("UA-SECRET-1"), std::string::npos);
}

TEST(LocalAnalytics, DefaultPathFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, since setenv may invalidate the pointer that getenv returned.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/data/x", 1);
  EXPECT_EQ(LocalAnalytics::DefaultPath(), "/data/x/hedgewick/analytics.jsonl");
  // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/t", 1);
  EXPECT_EQ(LocalAnalytics::DefaultPath(),
            std::filesystem::path(std::getenv("HOME")) / ".local/share/hedgewick/analytics.jsonl");
  // Unset and empty are different states, so a variable that was missing is removed again and not
  // set to "".
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}
