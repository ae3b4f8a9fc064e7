// Which kind of device the runtime presents itself as. It comes from a build setting (the app
// plays as Android by default so every phone path runs against the local services), never from
// the operating system's own text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::runtime {

enum class DeviceProfile { Desktop, Android, IOS };

std::string_view DeviceProfileName(DeviceProfile profile);
std::optional<DeviceProfile> ParseDeviceProfile(std::string_view name);

}  // namespace platform::runtime
