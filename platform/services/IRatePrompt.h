// The store's rate-this-app prompt: created with its texts and four numbers (days until the
// prompt, launches until the prompt, significant events until the prompt, days before reminding
// again), counts launches and events, and shows itself when asked and due.
#pragma once

#include <string>

namespace platform::services {

struct RatePromptTexts {
  std::string title;
  std::string message;
  std::string rateLabel;
  std::string declineLabel;
  std::string neverLabel;
};

struct RatePromptRules {
  double daysUntilPrompt = 0;
  int launchesUntilPrompt = 0;
  int eventsUntilPrompt = 0;
  double daysBeforeReminding = 0;
};

class IRatePrompt {
 public:
  virtual ~IRatePrompt() = default;
  virtual bool IsSupported() const = 0;
  virtual void Create(const std::string& appId, const RatePromptTexts& texts, const RatePromptRules& rules) = 0;
  virtual void SetAutoPrompt(bool value) = 0;
  virtual void OnLaunch() = 0;
  virtual void IncrementEventCount() = 0;
  virtual bool ConditionsMet() const = 0;
  virtual bool CurrentVersionRated() const = 0;
  virtual void Show(const RatePromptTexts& texts) = 0;
  virtual void GoToRatePage() = 0;
};

}  // namespace platform::services
