// The scripted geolocation.
#include "support/services/FakeGeolocation.h"

namespace platform::services::fakes {

void FakeGeolocation::RequestUpdates(double intervalMs) {
  // The interval is logged with six decimals: 1000 becomes "1000.000000".
  script.Record("RequestUpdates", {std::to_string(intervalMs)});
}

void FakeGeolocation::SendPosition(GeoPosition position, double delayMs) {
  // The position is captured by value because the callback can run after this call has returned.
  // It is not added to the call log.
  script.Later(delayMs, [this, position] { DispatchEventWith(GeolocationEvent::UPDATE, false, position); });
}

void FakeGeolocation::SetDenied(bool value, double delayMs) {
  // The flag changes together with the notice, so IsDenied keeps its old value until the delayed
  // callback runs.
  script.Later(delayMs, [this, value] {
    denied = value;
    DispatchEventWith(GeolocationEvent::PERMISSION_CHANGED, false, value);
  });
}

}  // namespace platform::services::fakes
