/*
 * Converts profiles to lower-case names and back; parsing is exact, so "Android" gives nullopt and
 * the caller chooses the fallback, while naming a value outside the enum gives "desktop".
 */
#include "platform/runtime/DeviceProfile.h"

namespace platform::runtime {

std::string_view DeviceProfileName(DeviceProfile profile) {
  switch (profile) {
    case DeviceProfile::Desktop: return "desktop";
    case DeviceProfile::Android: return "android";
    case DeviceProfile::IOS: return "ios";
  }
  return "desktop";
}

std::optional<DeviceProfile> ParseDeviceProfile(std::string_view name) {
  if (name == "desktop") return DeviceProfile::Desktop;
  if (name == "android") return DeviceProfile::Android;
  if (name == "ios") return DeviceProfile::IOS;
  return std::nullopt;
}

}  // namespace platform::runtime
