// The rate prompt over the platform's rating prompt: created with the store id, the five texts
// and the rules 0 days, 2 launches, 0 events and 1 day before reminding; it shows when asked and
// due. Everything does nothing where the platform has no rating prompt.
#pragma once

#include <memory>

#include "platform/services/IRatePrompt.h"
#include "vodurozarorezi/hedgewick/app/services/IRateApp.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalRateApp : public services::IRateApp {
 public:
  static constexpr platform::services::RatePromptRules RULES{0, 2, 0, 1};

  explicit LocalRateApp(platform::services::IRatePrompt& prompt) : prompt(prompt) {}

  void Init(const std::string& appStoreId, const services::RateTexts& texts) override;
  void SetAutoPrompt(bool value) override;
  void IncrementEventCount() override;
  void ShowRateApp() override;

 private:
  platform::services::IRatePrompt& prompt;
  platform::services::RatePromptTexts texts;
};

}  // namespace vodurozarorezi::hedgewick::app::local
