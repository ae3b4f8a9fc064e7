// What the back office's HTTP server does with hostile connections: thousands of silent ones and
// trickling ones leave it to everyone else, a request head that trickles in is cut at its deadline
// and a silent connection at its idle limit, an address has only its share of connections, and a
// body is capped while it is read, whatever its framing, before any credential is looked at.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/backoffice/ServiceUnderTest.h"
#include "tests/support/backoffice/WireClient.h"

namespace server::backoffice {
namespace {

using Clock = std::chrono::steady_clock;
using support::backoffice::ServiceUnderTest;
using support::backoffice::Store;
using support::backoffice::WireClient;

// A plain TCP connection to the server from a chosen loopback address (all of 127/8 is this
// machine), so that many addresses can be tried without leaving it.
class RawConnection {
 public:
  RawConnection(const std::string& from, int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    connected = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
  }
  ~RawConnection() {
    if (fd >= 0) ::close(fd);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected; }
  bool Send(std::string_view bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Whether something (an answer, or the close) waits to be read.
  bool Readable(int ms = 0) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  // What the server sends until it closes the connection or the time is up; `closed` tells which.
  std::string ReadUntilClosed(std::chrono::milliseconds limit) {
    std::string got;
    const auto until = Clock::now() + limit;
    char chunk[4096];
    while (Clock::now() < until) {
      if (!Readable(20)) continue;
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) {
        closed = true;
        break;
      }
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }

  bool closed = false;

 private:
  int fd;
  bool connected = false;
};

std::string From(int address) { return "127.0.0." + std::to_string(address); }

// The status of an HTTP answer's first line, 0 when there is none.
int StatusOf(const std::string& answer) {
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
  return std::stoi(answer.substr(9, 3));
}

// Waits, in real time, until the server holds at least `count` connections.
bool ServerHolds(ServiceUnderTest& service, std::size_t count) {
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (service.Http().ConnectionCount() < count && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return service.Http().ConnectionCount() >= count;
}

// The descriptors this test needs, from the soft limit up to the hard one.
bool Descriptors(rlim_t needed) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur >= needed) return true;
  if (limit.rlim_max < needed) return false;
  limit.rlim_cur = needed;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST(ConnectionLimitsTest, TwoThousandSilentAndSixtyFourTricklingConnectionsLeaveTheServiceToOthers) {
  constexpr int SILENT = 2000, TRICKLING = 64, PER_ADDRESS = 100;
  if (!Descriptors(2 * (SILENT + TRICKLING) + 256)) GTEST_SKIP() << "too few file descriptors allowed";
  ServiceUnderTest service(Store::Sqlite);
  std::vector<std::unique_ptr<RawConnection>> silent, trickling;
  for (int k = 0; k < SILENT; ++k) {
    silent.push_back(std::make_unique<RawConnection>(From(2 + k / PER_ADDRESS), service.Port()));
    ASSERT_TRUE(silent.back()->Connected()) << k;
  }
  for (int k = 0; k < TRICKLING; ++k) {
    trickling.push_back(std::make_unique<RawConnection>(From(100 + k / 32), service.Port()));
    ASSERT_TRUE(trickling.back()->Send("POST /KeepAlive.aspx HTTP/1.1\r\nHost: a\r\n"));
  }
  ASSERT_TRUE(ServerHolds(service, SILENT + TRICKLING));
  // A header line every 200 ms from each trickling client: a time-out that restarts at every
  // byte would never fire.
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (auto& c : trickling) c->Send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  // Another player registers and calls again within the client's own read time-out (5 s).
  WireClient newcomer(service.Port(), "5550000001");
  EXPECT_TRUE(newcomer.Register("Newcomer"));
  EXPECT_EQ(newcomer.Post("/KeepAlive.aspx", {}).Element("result"), "true");
  EXPECT_GE(service.Http().ConnectionCount(), static_cast<std::size_t>(SILENT + TRICKLING))
      << "the silent and slow connections cost a socket each, and are still there";
  done = true;
  trickle.join();
}

TEST(ConnectionLimitsTest, AHeadThatTricklesInIsCutAtItsDeadlineAndASilentConnectionAtItsIdleLimit) {
  BackOfficeHttp::Options options;
  options.requestDeadline = std::chrono::milliseconds(400);
  options.idleLimit = std::chrono::milliseconds(300);
  ServiceUnderTest service(Store::Sqlite, {}, options);

  RawConnection slow(From(1), service.Port());
  ASSERT_TRUE(slow.Send("POST /KeepAlive.aspx HTTP/1.1\r\n"));
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (!slow.closed && Clock::now() < until) {
    slow.Send("X: y\r\n");
    slow.ReadUntilClosed(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(slow.closed) << "a byte now and then does not keep a request alive past its deadline";

  RawConnection silent(From(1), service.Port());
  silent.ReadUntilClosed(std::chrono::seconds(5));
  EXPECT_TRUE(silent.closed) << "a connection that never asks is closed at the idle limit";

  // Between two requests on one connection the idle limit holds too.
  RawConnection kept(From(1), service.Port());
  ASSERT_TRUE(kept.Send("GET /PromoXml/none.xml HTTP/1.1\r\nHost: a\r\n\r\n"));
  const std::string answer = kept.ReadUntilClosed(std::chrono::seconds(5));
  EXPECT_EQ(StatusOf(answer), 404);
  EXPECT_TRUE(kept.closed);
}

TEST(ConnectionLimitsTest, AnAddressHasOnlyItsShareOfConnections) {
  BackOfficeHttp::Options options;
  options.maxConnectionsPerAddress = 4;
  ServiceUnderTest service(Store::Sqlite, {}, options);
  std::vector<std::unique_ptr<RawConnection>> four;
  for (int k = 0; k < 4; ++k) four.push_back(std::make_unique<RawConnection>(From(7), service.Port()));
  ASSERT_TRUE(ServerHolds(service, 4));
  RawConnection fifth(From(7), service.Port());
  fifth.ReadUntilClosed(std::chrono::seconds(5));
  EXPECT_TRUE(fifth.closed) << "a fifth connection from the same address";
  RawConnection other(From(8), service.Port());
  ASSERT_TRUE(other.Send("GET /PromoXml/none.xml HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(StatusOf(other.ReadUntilClosed(std::chrono::seconds(5))), 404) << "another address is served";
  const std::size_t before = service.Http().ConnectionCount();
  four.pop_back();
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (service.Http().ConnectionCount() >= before && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  RawConnection again(From(7), service.Port());
  ASSERT_TRUE(again.Send("GET /PromoXml/none.xml HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(StatusOf(again.ReadUntilClosed(std::chrono::seconds(5))), 404) << "a share given back is taken again";
}

TEST(ConnectionLimitsTest, ABodyIsCappedWhileItIsReadHoweverItIsFramed) {
  ServiceSettings settings;
  settings.maxSaveBytes = 1000;  // bodies of at most 1000 bytes + 64 KiB
  ServiceUnderTest service(Store::Sqlite, settings);
  const std::string head =
      "POST /SaveGameData.aspx?userId=1 HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: "
      "application/octet-stream\r\n";
  const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
  const struct {
    const char* name;
    std::string head;
    std::size_t chunks;  // of 4 KiB each
    bool last;           // the closing chunk follows
    int status;
  } cases[] = {
      {"chunks past the limit, 64 MiB in all", head + "Transfer-Encoding: chunked\r\n\r\n", 16384, false, 413},
      {"a length past the limit", head + "Content-Length: 67108864\r\n\r\n", 0, false, 413},
      {"chunks within the limit reach the call, which asks for credentials",
       head + "Transfer-Encoding: chunked\r\n\r\n", 4, true, 403},
  };
  for (const auto& c : cases) {
    RawConnection client(From(1), service.Port());
    ASSERT_TRUE(client.Send(c.head)) << c.name;
    std::size_t sent = 0;
    for (; sent < c.chunks && !client.Readable(); ++sent)
      if (!client.Send(chunk)) break;
    if (c.last) client.Send("0\r\n\r\n");
    const std::string answer = client.ReadUntilClosed(std::chrono::seconds(5));
    EXPECT_EQ(StatusOf(answer), c.status) << c.name;
    if (c.status == 413) {
      EXPECT_LT(sent, 2048u) << c.name << ": the refusal came before 8 MiB had gone";
    }
  }
}

}  // namespace
}  // namespace server::backoffice
