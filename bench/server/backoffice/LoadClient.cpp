// The load client, on plain blocking sockets: one thread a client, so a client costs the servers
// what a device would and the client's own work stays small.
#include "bench/server/backoffice/LoadClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace bench::server::backoffice {
namespace {

using Clock = std::chrono::steady_clock;

// Builds raw HTTP/1.1 requests, sends them over blocking sockets and times the replies. Each
// client thread of a run owns one connection, waits on a shared flag, then asks back to back until
// its deadline and merges its latencies and failures under a mutex; the caller joins the threads
// before it sorts and summarises. The setup calls use a fresh connection apiece, and idle
// connections are just opened, counted and closed.
int Connect(int port, const char* from = nullptr) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    ::close(fd);
    return -1;
  }
  int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

struct Answer {
  int status = 0;
  std::string body;
  bool close = false;
};

// One keep-alive connection, opened again when the server closes it.
class Connection {
 public:
  explicit Connection(int port) : port(port) {}
  ~Connection() {
    if (fd >= 0) ::close(fd);
  }

  // A failed connect gives up at once, while a failed send or receive gets one new connection. The
  // time of both attempts falls into the caller's latency.
  std::optional<Answer> Ask(const std::string& request) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (fd < 0) fd = Connect(port);
      if (fd < 0) return std::nullopt;
      if (SendAll(request)) {
        auto answer = Receive();
        if (answer) {
          if (answer->close) Drop();
          return answer;
        }
      }
      Drop();  // the server closed a kept connection: once more on a new one
    }
    return std::nullopt;
  }

 private:
  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    // Bytes left from the old connection would otherwise be read as the start of the next answer.
    buffer.clear();
  }
  bool SendAll(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      // send may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
      // connection into an error here, where SIGPIPE would end the process.
      const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  }
  bool Fill() {
    char chunk[64 * 1024];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  std::optional<Answer> Receive() {
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
      if (!Fill()) return std::nullopt;
    Answer answer;
    if (buffer.size() < 12) return std::nullopt;
    // The status follows the nine characters of "HTTP/1.1 ", which is why at least 12 must be
    // there.
    answer.status = std::atoi(buffer.c_str() + 9);
    std::string head = buffer.substr(0, headEnd);
    std::transform(head.begin(), head.end(), head.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    const auto length = head.find("content-length:");
    // 15 is the length of "content-length:"; strtoul skips the space after it. The head was
    // lower-cased because header names may come in any case, and without the header the body
    // counts as empty.
    const std::size_t size = length == std::string::npos ? 0 : std::strtoul(head.c_str() + length + 15, nullptr, 10);
    answer.close = head.find("connection: close") != std::string::npos;
    while (buffer.size() < headEnd + 4 + size)
      if (!Fill()) return std::nullopt;
    answer.body = buffer.substr(headEnd + 4, size);
    // Removes just this answer: with the blank line found at 100 and a 40,960-byte body, the first
    // 41,064 bytes.
    buffer.erase(0, headEnd + 4 + size);
    return answer;
  }

  int port;
  int fd = -1;
  std::string buffer;
};

std::string Element(const std::string& body, const std::string& name) {
  const auto start = body.find("<" + name + ">");
  const auto end = body.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos) return {};
  // For a result element holding "true" at the start of the body, start is 0 and end 12, so 4
  // characters are taken from position 8.
  return body.substr(start + name.size() + 2, end - start - name.size() - 2);
}

std::string RegisterRequest(const std::string& userId) {
  const std::string form = "userId=" + userId +
                           "&bundleId=app&tokenId=&culture=en&currencyCount=100&playerLvl=3&version=1.5&stageId=1"
                           "&deviceId=LOAD0001&profileType=0&nickName=Load&debug=false";
  return "POST /RegisterUser.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
         std::to_string(form.size()) + "\r\n\r\n" + form;
}

std::string SaveRequest(const Player& player, const std::string& bytes) {
  return "POST /SaveGameData.aspx?userId=" + player.userId +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\nAuthorization: Bearer " +
         player.secret + "\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n" + bytes;
}

std::string ReadRequest(const Player& player) {
  return "GET /GetGameData.aspx?userId=" + player.userId + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
         player.secret + "\r\n\r\n";
}

double Percentile(std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1)))];
}

}  // namespace

const char* NameOf(Call call) {
  switch (call) {
    case Call::Register: return "register";
    case Call::Save: return "save";
    default: return "read";
  }
}

std::string LoadClient::Register(const std::string& userId) const {
  Connection connection(port);
  const auto answer = connection.Ask(RegisterRequest(userId));
  return answer && answer->status == 200 ? Element(answer->body, "secret") : std::string();
}

bool LoadClient::Save(const Player& player, const std::string& bytes) const {
  Connection connection(port);
  const auto answer = connection.Ask(SaveRequest(player, bytes));
  return answer && answer->status == 200;
}

// Save and Read index players by client, so clients must not exceed players.size() for them.
LoadFigures LoadClient::Run(Call call, std::size_t clients, std::chrono::milliseconds time,
                            const std::vector<Player>& players, const std::string& save,
                            const std::string& idPrefix) const {
  std::mutex mutex;
  std::vector<double> latencies;
  std::size_t errors = 0;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < clients; ++k) {
    // k is captured by value because the loop goes on changing it; the rest may be captured by
    // reference as the threads are joined before the function returns.
    threads.emplace_back([&, k] {
      Connection connection(port);
      std::vector<double> mine;
      std::size_t failed = 0;
      // The requests of a save and a read are the same each time; a registration's id is new.
      const std::string fixed = call == Call::Save   ? SaveRequest(players[k], save)
                                : call == Call::Read ? ReadRequest(players[k])
                                                     : std::string();
      while (!go) std::this_thread::yield();
      const auto end = Clock::now() + time;
      // The deadline is checked between requests, so one in flight at the end still completes and
      // counts.
      for (std::size_t n = 0; Clock::now() < end; ++n) {
        // Client 3's request 7 with prefix "r0c" registers "r0c3x7". The x keeps client 1, request
        // 11 (1x11) apart from client 11, request 1 (11x1).
        const std::string request =
            call == Call::Register ? RegisterRequest(idPrefix + std::to_string(k) + "x" + std::to_string(n)) : fixed;
        const auto started = Clock::now();
        const auto answer = connection.Ask(request);
        // Failed requests are timed too and so count in the latencies and the request rate.
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        // A read passes on status and size alone, so the players must already hold a save of the
        // same length.
        const bool ok =
            answer && answer->status == 200 &&
            (call == Call::Read ? answer->body.size() == save.size() : Element(answer->body, "result") == "true");
        if (!ok) ++failed;
      }
      std::lock_guard lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
      errors += failed;
    });
  }
  const auto started = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  LoadFigures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  figures.requests = latencies.size();
  figures.errors = errors;
  std::sort(latencies.begin(), latencies.end());
  figures.p50Ms = Percentile(latencies, 0.50);
  figures.p99Ms = Percentile(latencies, 0.99);
  return figures;
}

IdleConnections::IdleConnections(int port, std::size_t count, std::size_t perAddress) {
  for (std::size_t k = 0; k < count; ++k) {
    const std::string from = "127.0.0." + std::to_string(2 + k / std::max<std::size_t>(1, perAddress));
    const int fd = Connect(port, from.c_str());
    // Failed connections are skipped, so Open() may be below count.
    if (fd >= 0) sockets.push_back(fd);
  }
}

IdleConnections::~IdleConnections() {
  for (int fd : sockets) ::close(fd);
}

}  // namespace bench::server::backoffice
