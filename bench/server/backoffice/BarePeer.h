// The back office's peer for the side-by-side figures: a bare cpp-httplib server (a thread per
// connection from its pool) on one store connection under one mutex, doing the same lookups and
// upserts as the back office for a registration, a save and its download, with the same
// durability (SQLite's write-ahead log at synchronous NORMAL, or the same PostgreSQL server).
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace bench::server::backoffice {

class BarePeer {
 public:
  // SQLite in the file, or PostgreSQL through the connection string when it is not empty.
  BarePeer(const std::string& postgres, const std::string& sqliteFile);
  ~BarePeer();
  BarePeer(const BarePeer&) = delete;
  BarePeer& operator=(const BarePeer&) = delete;

  int Port() const { return port; }

  class Store;

 private:
  std::unique_ptr<Store> store;
  std::unique_ptr<httplib::Server> http;
  int port = 0;
  std::thread thread;
};

}  // namespace bench::server::backoffice
