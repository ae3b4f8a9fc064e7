/*
 * Guards each call to the platform's rating prompt with a support check and keeps the texts
 * between creation and display.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalRateApp.h"

namespace vodurozarorezi::hedgewick::app::local {

void LocalRateApp::Init(const std::string& appStoreId, const services::RateTexts& t) {
  if (!prompt.IsSupported()) return;
  // Kept because Show takes the texts again, so Init has to come before ShowRateApp.
  texts = {t.title, t.message, t.rateLabel, t.declineLabel, t.neverLabel};
  prompt.Create(appStoreId, texts, RULES);
}

void LocalRateApp::SetAutoPrompt(bool value) {
  if (prompt.IsSupported()) prompt.SetAutoPrompt(value);
}

void LocalRateApp::IncrementEventCount() {
  if (prompt.IsSupported()) prompt.IncrementEventCount();
}

void LocalRateApp::ShowRateApp() {
  // Support is tested first, so the other two questions reach only a supported prompt.
  if (prompt.IsSupported() && prompt.ConditionsMet() && !prompt.CurrentVersionRated()) prompt.Show(texts);
}

}  // namespace vodurozarorezi::hedgewick::app::local
