// The rate prompt of the app: counts launches and significant events in the service store and,
// when due, asks with a three-button native dialog (rate, later, never). Rate marks this version
// rated and opens the store's page through the link opener; later waits daysBeforeReminding;
// never stops the prompt for good.
#pragma once

#include <optional>

#include "platform/services/ILinkOpener.h"
#include "platform/services/INativeDialogs.h"
#include "platform/services/IRatePrompt.h"
#include "platform/services/ServiceStore.h"

namespace platform::services::local {

struct LocalRatePromptSettings {
  std::string appVersion = "0.1.0";
  // The store page is this followed by the app id.
  std::string ratePageUrl = "https://store.local/app/";
};

class LocalRatePrompt : public IRatePrompt {
 public:
  static inline const std::string KEY = "services.rate";

  LocalRatePrompt(ServiceStore& store, INativeDialogs& dialogs, ILinkOpener& links, LocalRatePromptSettings settings);
  ~LocalRatePrompt() override;

  bool IsSupported() const override;
  void Create(const std::string& appId, const RatePromptTexts& texts, const RatePromptRules& rules) override;
  void SetAutoPrompt(bool value) override { autoPrompt = value; }
  void OnLaunch() override;
  void IncrementEventCount() override;
  bool ConditionsMet() const override;
  bool CurrentVersionRated() const override;
  void Show(const RatePromptTexts& texts) override;
  void GoToRatePage() override;

  bool IsShowing() const { return dialogId.has_value(); }

 private:
  void Bump(const char* field);
  void MaybeAutoPrompt();
  void OnAnswer(int index);

  ServiceStore& store;
  INativeDialogs& dialogs;
  ILinkOpener& links;
  LocalRatePromptSettings settings;
  bool created = false;
  bool autoPrompt = true;
  std::string appId;
  RatePromptTexts texts;
  RatePromptRules rules;
  std::optional<int> dialogId;
  core::ListenerId listener = 0;
};

}  // namespace platform::services::local
