// The analytics extension: one tracker, screen views and events.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform::services {

// Interface for reporting app usage, where a tracker is set up first and hits then follow; the
// sends return nothing, so a caller gets no result from them.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual bool IsSupported() const = 0;
  virtual void CreateTracker(const std::string& trackingId) = 0;
  virtual void EnableAdvertisingIdCollection(bool enabled) = 0;
  virtual void SendScreenView(const std::string& name, const std::map<std::string, std::string>& params = {}) = 0;
  // An absent value means the event carries no number, which differs from 0.
  virtual void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                         std::optional<double> value = std::nullopt) = 0;
};

}  // namespace platform::services
