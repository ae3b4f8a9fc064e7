// Events of a TcpSocket: "connect" when it opened, "socketData" when bytes arrived (read them
// with ReadAll), "close" when the peer closed the connection, "ioError" when connecting failed
// (refused, no such host, time limit) or the connection broke.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Event.h"

namespace platform::net {

class SocketEvent : public core::Event {
 public:
  static inline const std::string CONNECT = "connect";
  static inline const std::string SOCKET_DATA = "socketData";
  static inline const std::string CLOSE = "close";
  static inline const std::string IO_ERROR = "ioError";

  explicit SocketEvent(const std::string& type, std::size_t bytesLoaded = 0, std::string text = {})
      : Event(type), bytesLoaded(bytesLoaded), text(std::move(text)) {}

  // socketData: how many bytes this arrival added.
  std::size_t bytesLoaded;
  // ioError: what went wrong.
  std::string text;
};

}  // namespace platform::net
