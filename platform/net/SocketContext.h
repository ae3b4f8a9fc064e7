// The event loop of the TCP sockets. Poll() runs every socket handler that is ready, without
// blocking, on the calling (main) thread, and ends connection attempts past their time limit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::runtime {
class Application;
}  // namespace platform::runtime

namespace platform::net {

class SocketContext {
 public:
  SocketContext();
  ~SocketContext();
  SocketContext(const SocketContext&) = delete;
  SocketContext& operator=(const SocketContext&) = delete;

  // The context made first in the process and still alive; created on first use.
  static SocketContext& Main();

  void Poll();
  // Polls in the application's network phase until this context is destroyed.
  void AttachTo(runtime::Application& app);

  struct Impl;
  // For the sockets of this library.
  Impl& Internals() { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace platform::net
