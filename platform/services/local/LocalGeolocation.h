// Geolocation of the app: a fixed position from its settings, sent every requested interval of
// the shared clock while access is allowed.
#pragma once

#include <cstdint>

#include "platform/services/IGeolocation.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

struct LocalGeolocationSettings {
  bool supported = true;
  bool denied = false;
  GeoPosition position{0, 0};
};

class LocalGeolocation : public IGeolocation, public LocalService {
 public:
  explicit LocalGeolocation(LocalGeolocationSettings settings, AnswerQueue& queue = AnswerQueue::Main());

  bool IsSupported() const override { return OnDevice() && settings.supported; }
  bool IsDenied() const override { return settings.denied; }
  void RequestUpdates(double intervalMs) override;

  // The player answers the permission prompt (or changes it in the settings).
  void SetDenied(bool denied);

 private:
  void Update(std::uint64_t generation, double intervalMs);

  LocalGeolocationSettings settings;
  std::uint64_t generation = 0;
};

}  // namespace platform::services::local
