// The most bytes one HTTP response or one TCP socket may hold for the game: a peer must not be
// able to fill memory by sending without end. Both are build settings.
#pragma once

#include <cstddef>

namespace platform::net {

class NetBudget {
 public:
  // HEDGEWICK_MAX_HTTP_RESPONSE_BYTES: the largest response body a request accepts unless it
  // asks for less (default 64 MiB, above a 4096 x 4096 picture stored without compression).
  static std::size_t MaxResponseBytes();
  // HEDGEWICK_MAX_SOCKET_UNREAD_BYTES: the most bytes a socket keeps that arrived and were not
  // read yet (default 16 MiB, sixteen times the largest game message).
  static std::size_t MaxUnreadSocketBytes();
};

}  // namespace platform::net
