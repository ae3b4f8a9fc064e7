// The store's rate-this-app prompt: prepared with the store id and its five texts, counted at
// significant events, shown when asked and due. Nothing happens where the platform has no
// rating prompt.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StaticDispatcher.h"
#include "platform/services/IRatePrompt.h"

namespace vodurozarorezi::hedgewick::social {

class RateAppManager : public platform::core::StaticDispatcher<RateAppManager> {
 public:
  // Days until the prompt, launches until it, events until it, days before reminding again.
  static constexpr platform::services::RatePromptRules RULES{0, 2, 0, 1};

  static void Init(const std::string& appStoreId, const std::string& title, const std::string& message,
                   const std::string& rateNowLabel, const std::string& declineLabel,
                   const std::string& neverAgainLabel);
  static void SetAutoPrompt(bool value);
  static void IncrementEventCount();
  static void ShowRateApp();
  static void OnLaunch();
  static void GoToRate();
  static const std::string& AppStoreId();

  static void SetExtension(std::shared_ptr<platform::services::IRatePrompt> extension);
  static void Reset();
};

}  // namespace vodurozarorezi::hedgewick::social
