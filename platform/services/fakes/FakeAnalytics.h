// Scripted analytics for tests: records the tracker calls, screen views and events.
#pragma once

#include "platform/services/IAnalytics.h"
#include "platform/services/fakes/Script.h"

namespace platform::services::fakes {

class FakeAnalytics : public IAnalytics {
 public:
  explicit FakeAnalytics(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  void CreateTracker(const std::string& trackingId) override;
  void EnableAdvertisingIdCollection(bool enabled) override;
  // Recorded as "SendScreenView" with the name, then key=value pairs in key order.
  void SendScreenView(const std::string& name, const std::map<std::string, std::string>& params = {}) override;
  // Recorded as "SendEvent" with category, action, label and the value ("" when none).
  void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                 std::optional<double> value = std::nullopt) override;

  bool supported = true;
  Script script;
};

}  // namespace platform::services::fakes
