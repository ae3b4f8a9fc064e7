// The back office over HTTP (cpp-httplib): every path goes to the service, with the request's
// query, form, body and credentials read under limits. Loopback unless told otherwise. One log
// line per request: method, path, status and time (no query, body, header or secret).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "server/backoffice/BackOfficeService.h"

namespace httplib {
class Server;
}

namespace server::backoffice {

class BackOfficeHttp {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::size_t threads = 64;
    bool log = true;
  };

  BackOfficeHttp(BackOfficeService& service, Options options);
  ~BackOfficeHttp();
  BackOfficeHttp(const BackOfficeHttp&) = delete;
  BackOfficeHttp& operator=(const BackOfficeHttp&) = delete;

  // The bound port; 0 when the address could not be bound.
  int Port() const { return port; }
  // Serves on a thread of its own until Stop.
  void Start();
  // Serves on the calling thread until Stop (from another thread or a signal handler's flag).
  void Run();
  void Stop();

 private:
  void Route();

  BackOfficeService& service;
  Options options;
  std::unique_ptr<httplib::Server> http;
  int port = 0;
  std::thread thread;
};

}  // namespace server::backoffice
