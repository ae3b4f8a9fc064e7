// The servers' command line.
#include "server/host/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#ifndef HW_SOCIAL_TOKEN_KEY
// Turns the command line into a ServerOptions, or into an error text and no options. Values are
// laid down in layers: the build's defaults, then the environment's PostgreSQL string, then the
// arguments in order, so a later one wins. Number and FirstLineOf check the raw text before it is
// stored. The promo folder is settled last, because it may depend on the data folder.
#define HW_SOCIAL_TOKEN_KEY ""
#endif
#ifndef HW_ROOM_SERVER_HOST
// A build that sets this must give a quoted string, and the port below an integer, as Parse
// assigns them directly.
#define HW_ROOM_SERVER_HOST "127.0.0.1"
#endif
#ifndef HW_ROOM_SERVER_PORT
#define HW_ROOM_SERVER_PORT 10998
#endif

namespace server::host {
namespace {

// Accepts the text only if the whole of it is a decimal number within low and high, both included:
// "80x" fails because parsing stops before the end. On a false return, out may already have
// changed.
bool Number(const std::string& text, long long low, long long high, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

std::optional<std::string> FirstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

}  // namespace

const char* ServerOptions::Usage() {
  return "usage: hedgewick-server [--data DIR] [--host HOST] [--port PORT] [--postgres CONNINFO]\n"
         "                        [--promo DIR] [--room-host HOST] [--room-port PORT] [--room-servers N]\n"
         "                        [--notification-port PORT]\n"
         "                        [--social-key-file FILE] [--threads N] [--quiet]\n"
         "       hedgewick-server [store options] gift USER_ID AMOUNT CURRENCY   (1 coins, 2 diamonds)\n"
         "HEDGEWICK_SERVER_POSTGRES may hold the PostgreSQL connection string instead of --postgres.\n";
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
  ServerOptions options;
  options.roomHost = HW_ROOM_SERVER_HOST;
  options.roomPort = HW_ROOM_SERVER_PORT;
  options.socialTokenKey = HW_SOCIAL_TOKEN_KEY;
  // getenv gives null when the variable is unset, and a std::string must not be assigned from
  // null.
  if (const char* postgres = std::getenv("HEDGEWICK_SERVER_POSTGRES")) options.postgres = postgres;
  bool promoGiven = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& name = arguments[k];
    // Takes the argument after the name and moves k onto it, so the loop does not read the value
    // as a name.
    auto value = [&](std::string& out) {
      if (k + 1 >= arguments.size()) return false;
      out = arguments[++k];
      return true;
    };
    std::string text;
    long long number = 0;
    if (name == "--quiet") {
      options.quiet = true;
    } else if (name == "gift") {
      // For "gift bob 100 2" alone, k is 0 and the size 4, so 3 >= 4 is false and indexes 1 to 3
      // can be read.
      if (k + 3 >= arguments.size()) {
        error = "gift needs USER_ID AMOUNT CURRENCY";
        return std::nullopt;
      }
      long long amount = 0, currency = 0;
      if (!Number(arguments[k + 2], 1, 1000000, amount) || !Number(arguments[k + 3], 1, 2, currency)) {
        error = "gift: AMOUNT from 1 and CURRENCY 1 or 2";
        return std::nullopt;
      }
      options.gift = Gift{arguments[k + 1], static_cast<std::int32_t>(amount), static_cast<std::int32_t>(currency)};
      // Skips the three operands; the loop's own step then moves past them, so options may follow
      // the gift.
      k += 3;
    } else if (!value(text)) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return std::nullopt;
    } else if (name == "--data") {
      options.dataFolder = text;
    } else if (name == "--host") {
      options.host = text;
    } else if (name == "--port" && Number(text, 0, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (name == "--postgres") {
      options.postgres = text;
    } else if (name == "--promo") {
      options.promoFolder = text;
      promoGiven = true;
    } else if (name == "--room-host") {
      options.roomHost = text;
    } else if (name == "--room-port" && Number(text, 1, 65535, number)) {
      options.roomPort = static_cast<int>(number);
    } else if (name == "--room-servers" && Number(text, 1, 64, number)) {
      options.roomServers = static_cast<std::size_t>(number);
    } else if (name == "--notification-port" && Number(text, 1, 65535, number)) {
      options.notificationPort = static_cast<int>(number);
    } else if (name == "--threads" && Number(text, 1, 256, number)) {
      options.threads = static_cast<std::size_t>(number);
    } else if (name == "--social-key-file") {
      auto key = FirstLineOf(text);
      // An unreadable file and an empty first line are both refused, so this option cannot
      // silently leave the key empty.
      if (!key || key->empty()) {
        error = "cannot read a key from " + text;
        return std::nullopt;
      }
      options.socialTokenKey = *key;
    } else {
      error = "bad value for " + name;
      return std::nullopt;
    }
  }
  // Done after the loop so that --data counts wherever it stands: "--data d" gives "d/PromoXml"
  // unless --promo was given.
  if (!promoGiven) options.promoFolder = options.dataFolder / "PromoXml";
  return options;
}

}  // namespace server::host
