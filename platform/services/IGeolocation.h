// The device position: whether it is offered, whether access is refused, position updates at a
// requested interval, and a notice when the permission changes.
#pragma once

#include "platform/core/EventDispatcher.h"

namespace platform::services {

// The params of UPDATE.
struct GeoPosition {
  double longitude = 0;
  double latitude = 0;
  bool operator==(const GeoPosition&) const = default;
};

struct GeolocationEvent {
  static inline const std::string UPDATE = "geo_update";
  // params: bool, true while access is refused.
  static inline const std::string PERMISSION_CHANGED = "geo_permission_changed";
};

class IGeolocation : public core::EventDispatcher {
 public:
  virtual bool IsSupported() const = 0;
  virtual bool IsDenied() const = 0;
  // Sends UPDATE every intervalMs from now (0 stops).
  virtual void RequestUpdates(double intervalMs) = 0;
};

}  // namespace platform::services
