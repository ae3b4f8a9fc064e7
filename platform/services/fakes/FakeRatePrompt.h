// Scripted rate prompt for tests: records the calls; the test sets whether the prompt is due and
// whether this version was rated.
#pragma once

#include "platform/services/IRatePrompt.h"
#include "platform/services/fakes/Script.h"

namespace platform::services::fakes {

class FakeRatePrompt : public IRatePrompt {
 public:
  explicit FakeRatePrompt(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  void Create(const std::string& appId, const RatePromptTexts& texts, const RatePromptRules& rules) override;
  void SetAutoPrompt(bool value) override;
  void OnLaunch() override { script.Record("OnLaunch"); }
  void IncrementEventCount() override { script.Record("IncrementEventCount"); }
  bool ConditionsMet() const override { return conditionsMet; }
  bool CurrentVersionRated() const override { return rated; }
  void Show(const RatePromptTexts& texts) override;
  void GoToRatePage() override { script.Record("GoToRatePage"); }

  bool supported = true;
  bool conditionsMet = true;
  bool rated = false;
  Script script;
};

}  // namespace platform::services::fakes
