// Analytics of the app: screen views and events appended as JSON lines to a file in the user's
// data directory ($XDG_DATA_HOME/hedgewick/analytics.jsonl, else ~/.local/share/hedgewick/...).
// The tracking id is a secret of the outside service: it is neither written nor traced.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/services/IAnalytics.h"

namespace platform::services::local {

class LocalAnalytics : public IAnalytics {
 public:
  // An empty path means DefaultPath().
  explicit LocalAnalytics(std::filesystem::path path = {});

  static std::filesystem::path DefaultPath();

  bool IsSupported() const override;
  void CreateTracker(const std::string& trackingId) override;
  void EnableAdvertisingIdCollection(bool enabled) override { advertisingId = enabled; }
  void SendScreenView(const std::string& name, const std::map<std::string, std::string>& params = {}) override;
  void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                 std::optional<double> value = std::nullopt) override;

  const std::filesystem::path& Path() const { return path; }

 private:
  void Append(const std::string& line);

  std::filesystem::path path;
  bool tracker = false;
  bool advertisingId = false;
  bool failureTraced = false;
};

}  // namespace platform::services::local
