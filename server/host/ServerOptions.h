// The servers' command line: where to keep data, what to bind (the back office, the room and the
// notification server), which store, and the operator's "gift" command. Values that are secrets (the PostgreSQL
// connection string with its password, the social key) can come from the environment or a file instead of the
// arguments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server::host {

struct ServerOptions {
  std::filesystem::path dataFolder = "server-data";
  std::string host = "127.0.0.1";
  int port = 18400;
  // From --postgres or HEDGEWICK_SERVER_POSTGRES; SQLite in the data folder when empty.
  std::string postgres;
  std::filesystem::path promoFolder;  // default: the data folder's "PromoXml"
  // The room servers bind roomPort and the ports after it (0: free ones), and the rooms name
  // roomHost and the port of the room server each lives on.
  std::string roomHost;
  int roomPort = 0;
  std::size_t roomServers = 4;
  int notificationPort = 10999;
  std::string socialTokenKey;
  // Threads that serve the back office's connections and calls.
  std::size_t threads = 8;
  bool quiet = false;
  // "gift USER AMOUNT CURRENCY": sends one inbox gift and exits.
  struct Gift {
    std::string to;
    std::int32_t amount = 0;
    std::int32_t currency = 0;
  };
  std::optional<Gift> gift;

  // Nothing, with the reason in `error`, when an argument does not read.
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* Usage();
};

}  // namespace server::host
