// The back office, room and notification servers on loopback ports of their own, quiet, with
// their data in the test's folder, as the app tests that play against the real servers start them.
#pragma once

#include <filesystem>

#include "server/host/ServerHost.h"

namespace app_test {

inline server::host::ServerOptions LoopbackServerOptions(const std::filesystem::path& folder) {
  server::host::ServerOptions options;
  options.dataFolder = folder / "servers";
  options.port = 0;
  options.roomHost = "127.0.0.1";
  options.roomPort = 0;
  options.notificationPort = 0;
  options.threads = 8;
  options.quiet = true;
  return options;
}

}  // namespace app_test
