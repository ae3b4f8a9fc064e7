// Analytics that only records: expectations on the tracker calls, screen views and events.
#pragma once

#include <gmock/gmock.h>

#include "platform/services/IAnalytics.h"

namespace platform::services::fakes {

class MockAnalytics : public IAnalytics {
 public:
  // Supported unless a test says otherwise.
  MockAnalytics();
  ~MockAnalytics() override;

  MOCK_METHOD(bool, IsSupported, (), (const, override));
  MOCK_METHOD(void, CreateTracker, (const std::string& trackingId), (override));
  MOCK_METHOD(void, EnableAdvertisingIdCollection, (bool enabled), (override));
  MOCK_METHOD(void, SendScreenView, (const std::string& name, (const std::map<std::string, std::string>&)params),
              (override));
  MOCK_METHOD(void, SendEvent,
              (const std::string& category, const std::string& action, const std::string& label,
               std::optional<double> value),
              (override));
};

}  // namespace platform::services::fakes
