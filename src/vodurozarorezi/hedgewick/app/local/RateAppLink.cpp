/*
 * Passes rate prompt calls to the static RateAppManager, keeping no state and applying no
 * conditions of its own.
 */
#include "vodurozarorezi/hedgewick/app/local/RateAppLink.h"

#include "vodurozarorezi/hedgewick/social/RateAppManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using social::RateAppManager;

void RateAppLink::Init(const std::string& appStoreId, const services::RateTexts& t) {
  // The text structure is unpacked into separate arguments, so their order must match the
  // manager's parameters.
  RateAppManager::Init(appStoreId, t.title, t.message, t.rateLabel, t.declineLabel, t.neverLabel);
}

void RateAppLink::SetAutoPrompt(bool value) { RateAppManager::SetAutoPrompt(value); }
void RateAppLink::IncrementEventCount() { RateAppManager::IncrementEventCount(); }
void RateAppLink::ShowRateApp() { RateAppManager::ShowRateApp(); }

}  // namespace vodurozarorezi::hedgewick::app::local
