// "socket_error": connecting failed or the connection broke. `params` holds the socket's
// platform::net::SocketEvent ("ioError" with its text).
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionErrorEvent : public platform::core::Event {
 public:
  static inline const std::string SOCKET_ERROR = "socket_error";

  explicit SocketConnectionErrorEvent(std::any params = {}) : Event(SOCKET_ERROR, std::move(params)) {}
};

}  // namespace vodurozarorezi::socketconnection
