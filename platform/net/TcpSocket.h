// A TCP connection (IPv4 or IPv6) driven by a SocketContext: Connect resolves the host and
// connects without blocking, Write queues bytes, arrived bytes wait in a bounded buffer until
// ReadAll.
// Every event (see SocketEvent) is sent from inside SocketContext::Poll on the main thread.
// Close() closes at once and sends nothing; "close" is only for a close by the peer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/net/SocketContext.h"

namespace platform::net {

class TcpSocket : public core::EventDispatcher {
 public:
  explicit TcpSocket(SocketContext& context = SocketContext::Main());
  ~TcpSocket() override;

  // Starts connecting; a socket that is connecting or connected closes first. A connection
  // not made within timeoutMs of the shared clock ends with "ioError".
  void Connect(const std::string& host, int port, double timeoutMs = 20000);
  bool Connected() const;
  bool Connecting() const;

  // Queues the bytes for sending; false (and nothing sent) when not connected.
  bool Write(std::span<const std::uint8_t> bytes);
  bool Write(std::string_view text);

  // The most bytes kept unread (NetBudget::MaxUnreadSocketBytes unless set): when more arrive
  // the connection ends with "ioError" and what was unread is dropped.
  void SetMaxUnreadBytes(std::size_t bytes);
  std::size_t MaxUnreadBytes() const;

  std::size_t BytesAvailable() const;
  // Everything that arrived and was not read yet.
  std::vector<std::uint8_t> ReadAll();

  void Close();

  struct State;

 private:
  std::shared_ptr<State> state;
};

}  // namespace platform::net
