// The root's rate prompt over the game's rate-prompt service.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IRateApp.h"

namespace vodurozarorezi::hedgewick::app::local {

class RateAppLink : public services::IRateApp {
 public:
  void Init(const std::string& appStoreId, const services::RateTexts& texts) override;
  void SetAutoPrompt(bool value) override;
  void IncrementEventCount() override;
  void ShowRateApp() override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
