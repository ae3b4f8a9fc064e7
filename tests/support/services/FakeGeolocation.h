// Scripted geolocation for tests: records update requests; the test sends positions and
// permission changes.
#pragma once

#include "platform/services/IGeolocation.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeGeolocation : public IGeolocation {
 public:
  explicit FakeGeolocation(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  bool IsDenied() const override { return denied; }
  void RequestUpdates(double intervalMs) override;

  void SendPosition(GeoPosition position, double delayMs = 0);
  // Changes the permission and sends the notice.
  void SetDenied(bool value, double delayMs = 0);

  bool supported = true;
  bool denied = false;
  Script script;
};

}  // namespace platform::services::fakes
