// What an HTTP request asks for: method, address, headers, body and its own limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/NetBudget.h"

namespace platform::net {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent as given, in this order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
  // Time limit of the whole request on the shared clock; 0 or less means none.
  double timeoutMs = 30000;
  bool followRedirects = false;
  // A response body longer than this, or announced longer, ends the request as a failure.
  std::size_t maxResponseBytes = NetBudget::MaxResponseBytes();
};

}  // namespace platform::net
