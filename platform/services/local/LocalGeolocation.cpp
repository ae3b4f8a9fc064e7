// Periodic fixed-position updates.
#include "platform/services/local/LocalGeolocation.h"

#include <cmath>

namespace platform::services::local {

// Sends the configured position at a steady interval, with each Update queuing the next. A
// generation number ties such a chain to the request that began it, so a newer request ends the
// older chain.
LocalGeolocation::LocalGeolocation(LocalGeolocationSettings s, AnswerQueue& q) : LocalService(q), settings(s) {}

void LocalGeolocation::RequestUpdates(double intervalMs) {
  // Raised before the checks, so a request with interval 0 or NaN stops the running updates.
  auto g = ++generation;
  if (!std::isfinite(intervalMs) || intervalMs <= 0 || !IsSupported()) return;
  Later(intervalMs, [this, g, intervalMs] { Update(g, intervalMs); });
}

void LocalGeolocation::Update(std::uint64_t g, double intervalMs) {
  if (g != generation) return;
  Later(intervalMs, [this, g, intervalMs] { Update(g, intervalMs); });
  // While access is denied the chain runs on silently, so updates resume once it is allowed.
  if (!settings.denied) DispatchEventWith(GeolocationEvent::UPDATE, false, settings.position);
}

void LocalGeolocation::SetDenied(bool denied) {
  if (settings.denied == denied) return;
  settings.denied = denied;
  Later(0, [this, denied] { DispatchEventWith(GeolocationEvent::PERMISSION_CHANGED, false, denied); });
}

}  // namespace platform::services::local
