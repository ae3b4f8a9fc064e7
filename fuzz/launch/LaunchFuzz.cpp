// Feeds arbitrary launch arguments (deep links, notification payloads, a social launch) to their
// reader: the input split at NUL bytes into arguments. A room id read is one the back office
// could have issued.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/app/LaunchArguments.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

// The share link at its default setting, without the rest of the game's settings.
std::string vodurozarorezi::hedgewick::settings::StaticSettings::DeepLinkingJoinGameUrl() {
  return "http://localhost:8080/join/{0}";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::core::SetTraceSink([](std::string_view) {}), true);
  (void)quiet;
  using vodurozarorezi::hedgewick::app::LaunchArguments;
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  const auto reading = LaunchArguments::Read(arguments, "com.facebook.katana");
  if (reading.kind == LaunchArguments::Reading::Kind::Room && !LaunchArguments::IsValidRoomId(reading.roomId))
    std::abort();
  (void)LaunchArguments::RoomIdOfLink(arguments.front());
  return 0;
}
