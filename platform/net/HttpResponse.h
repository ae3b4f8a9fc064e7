// The outcome of an HTTP request. `ok` holds only for a completed transfer with a 2xx status;
// a failed transport, a time-out and any other status are failures with `error` saying why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::net {

struct HttpResponse {
  bool ok = false;
  // 0 when no response arrived (refused, timed out, bad address).
  int status = 0;
  std::vector<std::uint8_t> body;
  std::string error;
  // The request ended because its time limit ran out.
  bool timedOut = false;

  std::string Text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace platform::net
