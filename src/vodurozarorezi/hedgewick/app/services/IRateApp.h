// The rate prompt as the root uses it: prepared with the store id and its five texts once the
// global assets are in, counted at the end of every regular match, shown by the home screen.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::app::services {

struct RateTexts {
  std::string title;
  std::string message;
  std::string rateLabel;
  std::string declineLabel;
  std::string neverLabel;
};

class IRateApp {
 public:
  virtual ~IRateApp() = default;
  virtual void Init(const std::string& appStoreId, const RateTexts& texts) = 0;
  virtual void SetAutoPrompt(bool value) = 0;
  virtual void IncrementEventCount() = 0;
  // Asks with the prompt when its conditions are met.
  virtual void ShowRateApp() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
