/*
 * Unless told to ignore a registration, reports the back end ready in offline mode, through the
 * juggler if there is one and otherwise before RegisterUser returns.
 */
#include "vodurozarorezi/hedgewick/app/OfflineProfileManager.h"

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"

namespace vodurozarorezi::hedgewick::app {

OfflineProfileManager::~OfflineProfileManager() {
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
}

void OfflineProfileManager::RegisterUser(bool ignore) {
  // Counted before the ignore test, so ignored registrations count too.
  ++registrations;
  if (ignore) return;
  auto report = [] {
    platform::core::Trace("app: no back office is reachable; playing offline");
    if (auto* root = Hedgewick::getInstance()) root->BackEndReady(true);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(report, 0)->SetOwner(this);
  } else {
    report();
  }
}

}  // namespace vodurozarorezi::hedgewick::app
