// A rate prompt that only records: expectations on the calls; supported, due and not yet rated
// unless a test says otherwise.
#pragma once

#include <gmock/gmock.h>

#include "platform/services/IRatePrompt.h"

namespace platform::services::fakes {

class MockRatePrompt : public IRatePrompt {
 public:
  MockRatePrompt();
  ~MockRatePrompt() override;

  MOCK_METHOD(bool, IsSupported, (), (const, override));
  MOCK_METHOD(void, Create, (const std::string& appId, const RatePromptTexts& texts, const RatePromptRules& rules),
              (override));
  MOCK_METHOD(void, SetAutoPrompt, (bool value), (override));
  MOCK_METHOD(void, OnLaunch, (), (override));
  MOCK_METHOD(void, IncrementEventCount, (), (override));
  MOCK_METHOD(bool, ConditionsMet, (), (const, override));
  MOCK_METHOD(bool, CurrentVersionRated, (), (const, override));
  MOCK_METHOD(void, Show, (const RatePromptTexts& texts), (override));
  MOCK_METHOD(void, GoToRatePage, (), (override));
};

}  // namespace platform::services::fakes
