// The back office over HTTP/1.1 (Boost.Beast on Asio): every path goes to the service, with the
// request's query, form, body and credentials read under limits. Loopback unless told otherwise.
// One log line per request: method, path, status and time (no query, body, header or secret).
//
// Connections cost a socket and a small buffer, not a thread: each thread of a pool runs an event
// loop of its own with its share of the connections, and the calls of those connections on it, so
// silent or slow clients hold no thread. Each connection has an idle limit
// (no request in progress), each request a deadline for its whole head and body (not restarted by
// each byte that trickles in) and its reply a deadline to be written; an address has at most
// maxConnectionsPerAddress connections open, and the server at most maxConnections. A body is
// capped however it is framed (a length, chunks or neither) while it is read, before any call
// sees it: 413 and the connection closed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/backoffice/BackOfficeService.h"

namespace server::backoffice {

class BackOfficeHttp {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    // Threads that run the event loop and the calls.
    std::size_t threads = 8;
    bool log = true;
    std::size_t maxConnections = 10000;
    std::size_t maxConnectionsPerAddress = 256;
    // From a request's first byte until its body has been read whole.
    std::chrono::milliseconds requestDeadline{15000};
    // A connection with no request in progress (before its first, between two) is closed then.
    std::chrono::milliseconds idleLimit{30000};
    // For the reply to be written.
    std::chrono::milliseconds writeDeadline{15000};
    // The request line and the headers.
    std::size_t maxHeadBytes = 16 * 1024;
  };

  BackOfficeHttp(BackOfficeService& service, Options options);
  ~BackOfficeHttp();
  BackOfficeHttp(const BackOfficeHttp&) = delete;
  BackOfficeHttp& operator=(const BackOfficeHttp&) = delete;

  // The bound port; 0 when the address could not be bound.
  int Port() const { return port; }
  // Serves on threads of its own until Stop.
  void Start();
  // Serves on the pool's threads and waits until Stop, called from another thread.
  void Run();
  void Stop();
  // Connections open now (for tests and the load figures).
  std::size_t ConnectionCount() const;

  // The whole-body limit: the largest save and 64 KiB for the rest of a request.
  std::size_t MaxBodyBytes() const;

  struct Server;

 private:
  std::shared_ptr<Server> server;
  int port = 0;
  bool started = false;
  std::mutex runMutex;
  std::condition_variable runDone;
  bool stopped = false;
};

}  // namespace server::backoffice
