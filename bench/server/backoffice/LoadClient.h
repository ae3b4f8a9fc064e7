// The load client of the side-by-side figures: N clients, each a thread with one keep-alive
// HTTP/1.1 connection, sending one kind of call back to back for a bounded time, and idle
// connections held open beside them from other loopback addresses. The same client measures the
// back office and its bare peer.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench::server::backoffice {

enum class Call { Register, Save, Read };

const char* NameOf(Call call);

struct Player {
  std::string userId;
  std::string secret;
};

struct LoadFigures {
  std::size_t requests = 0;
  std::size_t errors = 0;
  double seconds = 0;
  double p50Ms = 0, p99Ms = 0;
  double PerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

class LoadClient {
 public:
  explicit LoadClient(int port) : port(port) {}

  // Registers a guest; its secret, or "" when refused.
  std::string Register(const std::string& userId) const;
  // Uploads the save for the player; whether it was taken.
  bool Save(const Player& player, const std::string& bytes) const;

  // Runs `clients` clients for the time; client k acts for players[k] (Save, Read) or registers
  // new ids of its own (Register).
  LoadFigures Run(Call call, std::size_t clients, std::chrono::milliseconds time, const std::vector<Player>& players,
                  const std::string& save, const std::string& idPrefix) const;

 private:
  int port;
};

// Connections that send nothing, held open from 127.0.0.2 on, `perAddress` each.
class IdleConnections {
 public:
  IdleConnections(int port, std::size_t count, std::size_t perAddress);
  ~IdleConnections();
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  std::size_t Open() const { return sockets.size(); }

 private:
  std::vector<int> sockets;
};

}  // namespace bench::server::backoffice
