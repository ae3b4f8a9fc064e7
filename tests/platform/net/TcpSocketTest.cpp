/*
 * Tests the TCP socket against small loopback servers, each written to behave in one way: echo,
 * hold back the handshake, or flood. A socket is bound to a context, and its events reach
 * listeners when the test polls that context, so most tests alternate between an action and a
 * polling wait. Servers run on background threads or, for the full listener, need none. Connect
 * time limits follow a manual clock, while the waits for actual I/O run in real time.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/net/NetBudget.h"
#include "platform/net/SocketEvent.h"
#include "platform/net/TcpSocket.h"
#include "tests/platform/net/LoopbackWait.h"
#include "tests/support/LargestAllocation.h"

namespace platform::net {
namespace {

using testing::PollFor;
using testing::PollUntil;

// An echo server on loopback in a background thread; CloseClients() closes every connection.
class EchoServer {
 public:
  // Port 0 lets the system choose. The first accept is queued before the thread starts, since
  // run() returns at once when it has no work.
  explicit EchoServer(const std::string& address = "127.0.0.1")
      : acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address(address), 0)) {
    port = acceptor.local_endpoint().port();
    Accept();
    thread = std::thread([this] { io.run(); });
  }
  ~EchoServer() {
    asio::post(io, [this] {
      asio::error_code ignored;
      acceptor.close(ignored);
      for (auto& s : sessions) s->close(ignored);
    });
    // Makes run() return even though an accept is still pending; the join then keeps the members
    // alive until the thread is done with them.
    io.stop();
    thread.join();
  }
  void CloseClients() {
    // The sessions belong to the server's thread, so the closing is handed to it instead of being
    // done on the caller's.
    asio::post(io, [this] {
      for (auto& s : sessions) {
        asio::error_code ignored;
        s->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        s->close(ignored);
      }
    });
  }
  int port = 0;
  // Raised after the session is stored, so a test that has seen 1 here can rely on CloseClients()
  // finding that connection.
  std::atomic<int> accepted = 0;

 private:
  // Each accepted connection starts its own echo and queues the next accept. An error, such as the
  // acceptor being closed, ends the chain.
  void Accept() {
    acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket s) {
      if (ec) return;
      auto session = std::make_shared<asio::ip::tcp::socket>(std::move(s));
      sessions.push_back(session);
      ++accepted;
      Echo(session, std::make_shared<std::array<char, 4096>>());
      Accept();
    });
  }
  // Reads again only after everything read has been written back, which keeps the order and lets
  // one buffer serve both. The handlers hold the shared pointers, so socket and buffer outlive the
  // pending operation.
  void Echo(std::shared_ptr<asio::ip::tcp::socket> s, std::shared_ptr<std::array<char, 4096>> buf) {
    s->async_read_some(asio::buffer(*buf), [this, s, buf](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      asio::async_write(*s, asio::buffer(buf->data(), n), [this, s, buf](const asio::error_code& e, std::size_t) {
        if (!e) Echo(s, buf);
      });
    });
  }

  // Declared before the acceptor and the sessions so that it is destroyed after them, as they use
  // it.
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor;
  std::vector<std::shared_ptr<asio::ip::tcp::socket>> sessions;
  std::thread thread;
};

// Keeps the event types in the order they came and adds up the bytes announced. Its listeners
// capture this, so it must neither move nor go away while the socket can still send events.
struct Recorder {
  explicit Recorder(TcpSocket& s) {
    for (const std::string& type :
         {SocketEvent::CONNECT, SocketEvent::SOCKET_DATA, SocketEvent::CLOSE, SocketEvent::IO_ERROR}) {
      s.AddEventListener(type, [this](core::Event& e) {
        types.push_back(e.type);
        if (e.type == SocketEvent::SOCKET_DATA) bytes += static_cast<SocketEvent&>(e).bytesLoaded;
      });
    }
  }
  int Count(const std::string& type) const { return static_cast<int>(std::count(types.begin(), types.end(), type)); }
  std::vector<std::string> types;
  std::size_t bytes = 0;
};

std::string Text(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

class TcpSocketTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Clock::Install(clock); }
  void TearDown() override { core::Clock::Install(nullptr); }
  void Poll() { context.Poll(); }
  bool Until(const std::function<bool()>& done) {
    return PollUntil([this] { Poll(); }, done);
  }

  std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
  SocketContext context;
};

TEST_F(TcpSocketTest, ConnectsAndEchoesWithEventsOnlyInsidePoll) {
  EchoServer server;
  TcpSocket socket(context);
  Recorder rec(socket);
  socket.Connect("127.0.0.1", server.port);
  EXPECT_TRUE(socket.Connecting());
  // Long enough for a loopback connect to finish in the background, yet no event may show before
  // the first poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(rec.types.empty());
  ASSERT_TRUE(Until([&] { return socket.Connected(); }));
  EXPECT_EQ(rec.types, std::vector<std::string>{SocketEvent::CONNECT});
  EXPECT_TRUE(socket.Write("ping"));
  ASSERT_TRUE(Until([&] { return socket.BytesAvailable() == 4; }));
  EXPECT_EQ(Text(socket.ReadAll()), "ping");
  EXPECT_EQ(socket.BytesAvailable(), 0u);
}

TEST_F(TcpSocketTest, ConnectsByNameAndOverIpv6) {
  struct Case {
    std::string bind, host;
  };
  // The first case has to resolve a name; the second uses an IPv6 address directly.
  for (const Case& c : {Case{"127.0.0.1", "localhost"}, Case{"::1", "::1"}}) {
    std::unique_ptr<EchoServer> server;
    try {
      // Throws where the machine cannot bind the address, for example without IPv6, and the test
      // is then skipped instead of failed.
      server = std::make_unique<EchoServer>(c.bind);
    } catch (const std::exception&) {
      GTEST_SKIP() << "no " << c.bind << " loopback here";
    }
    TcpSocket socket(context);
    socket.Connect(c.host, server->port);
    ASSERT_TRUE(Until([&] { return socket.Connected(); })) << c.host;
    socket.Write("x");
    ASSERT_TRUE(Until([&] { return socket.BytesAvailable() == 1; })) << c.host;
  }
}

TEST_F(TcpSocketTest, SplitArrivalsAccumulateUntilRead) {
  EchoServer server;
  TcpSocket socket(context);
  Recorder rec(socket);
  socket.Connect("127.0.0.1", server.port);
  ASSERT_TRUE(Until([&] { return socket.Connected(); }));
  socket.Write("hel");
  // Waiting for the first echo before writing again keeps the two pieces from arriving as one.
  ASSERT_TRUE(Until([&] { return rec.Count(SocketEvent::SOCKET_DATA) == 1; }));
  socket.Write("lo{EOF}");
  ASSERT_TRUE(Until([&] { return socket.BytesAvailable() == 10; }));
  // TCP may split the second piece further, so only a lower bound on the events holds, while the
  // bytes must add up to 3 + 7.
  EXPECT_GE(rec.Count(SocketEvent::SOCKET_DATA), 2);
  EXPECT_EQ(rec.bytes, 10u);
  EXPECT_EQ(Text(socket.ReadAll()), "hello{EOF}");
}

TEST_F(TcpSocketTest, CoalescedWritesArriveInOrder) {
  EchoServer server;
  TcpSocket socket(context);
  socket.Connect("127.0.0.1", server.port);
  ASSERT_TRUE(Until([&] { return socket.Connected(); }));
  std::string big(1 << 20, '\0');
  // 26 does not divide the power-of-two sizes buffers tend to have, so a lost or swapped block
  // breaks the pattern: after 4096 bytes the alphabet is 14 letters further on.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  socket.Write("one");
  socket.Write("two");
  socket.Write(big);
  socket.Write("three");
  // The three short words make up 3 + 3 + 5 bytes.
  std::size_t total = 11 + big.size();
  ASSERT_TRUE(Until([&] { return socket.BytesAvailable() == total; }));
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of a megabyte.
  EXPECT_TRUE(Text(socket.ReadAll()) == "onetwo" + big + "three");
}

TEST_F(TcpSocketTest, PeerCloseSendsCloseOnce) {
  EchoServer server;
  TcpSocket socket(context);
  Recorder rec(socket);
  socket.Connect("127.0.0.1", server.port);
  // The client may count as connected before the server has handled the accept, and closing at
  // that point would miss the connection.
  ASSERT_TRUE(Until([&] { return socket.Connected() && server.accepted == 1; }));
  server.CloseClients();
  ASSERT_TRUE(Until([&] { return rec.Count(SocketEvent::CLOSE) == 1; }));
  PollFor([this] { Poll(); }, 0.1);
  EXPECT_EQ(rec.types, (std::vector<std::string>{SocketEvent::CONNECT, SocketEvent::CLOSE}));
  EXPECT_FALSE(socket.Connected());
  EXPECT_FALSE(socket.Write("late"));
}

TEST_F(TcpSocketTest, OwnCloseSendsNothingAndStopsEvents) {
  EchoServer server;
  TcpSocket socket(context);
  Recorder rec(socket);
  socket.Connect("127.0.0.1", server.port);
  ASSERT_TRUE(Until([&] { return socket.Connected(); }));
  // Leaves an echo possibly on its way when the socket closes; neither its data nor a close event
  // may be delivered.
  socket.Write("data");
  socket.Close();
  PollFor([this] { Poll(); }, 0.2);
  EXPECT_EQ(rec.types, std::vector<std::string>{SocketEvent::CONNECT});
}

TEST_F(TcpSocketTest, RefusedOrBadAddressSendsIoError) {
  int freePort = 0;
  {
    // The probe takes a port from the system and frees it at the end of this block, leaving one
    // that refuses connections.
    EchoServer probe;
    freePort = probe.port;
  }
  struct Case {
    std::string host;
    int port;
  };
  // Ports 0 and 70000 lie outside 1 to 65535, and the last case has no host. Each failure must
  // come as a single event, just like a refused connection.
  for (const Case& c : {Case{"127.0.0.1", freePort}, Case{"127.0.0.1", 0}, Case{"127.0.0.1", 70000}, Case{"", 80}}) {
    TcpSocket socket(context);
    Recorder rec(socket);
    socket.Connect(c.host, c.port);
    ASSERT_TRUE(Until([&] { return !rec.types.empty(); })) << c.host << ":" << c.port;
    EXPECT_EQ(rec.types, std::vector<std::string>{SocketEvent::IO_ERROR}) << c.host << ":" << c.port;
    EXPECT_FALSE(socket.Connected());
    EXPECT_FALSE(socket.Connecting());
  }
}

// A listener whose accept queue is full drops new handshakes, so a connect stays pending.
class FullListener {
 public:
  FullListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    for (int i = 0; i < 4; ++i) {
      // Non-blocking, because a connect whose handshake is dropped would otherwise stall the
      // constructor.
      int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
      fillers.push_back(c);
    }
  }
  ~FullListener() {
    for (int c : fillers) ::close(c);
    ::close(fd);
  }
  int port = 0;

 private:
  int fd = -1;
  std::vector<int> fillers;
};

TEST_F(TcpSocketTest, ConnectTimesOutOnTheSharedClock) {
  FullListener listener;
  TcpSocket socket(context);
  Recorder rec(socket);
  socket.Connect("127.0.0.1", listener.port, 3000);
  // Gives the handshake real time to complete if it can; the assertion below then tells a full
  // queue from one that let it through.
  PollFor([this] { Poll(); }, 0.3);
  clock->Advance(2999);
  Poll();
  ASSERT_TRUE(rec.types.empty()) << "the handshake was not held back by the full listener";
  EXPECT_TRUE(socket.Connecting());
  // Completes the 3000 ms of the limit, after 2999 were not enough.
  clock->Advance(1);
  Poll();
  EXPECT_EQ(rec.types, std::vector<std::string>{SocketEvent::IO_ERROR});
  EXPECT_FALSE(socket.Connecting());
  PollFor([this] { Poll(); }, 0.1);
  EXPECT_EQ(rec.types.size(), 1u);
}

TEST_F(TcpSocketTest, SocketMayBeDestroyedInsideItsOwnHandler) {
  EchoServer server;
  auto socket = std::make_unique<TcpSocket>(context);
  // Destroys the socket together with the listener that is running, so the delivery must not touch
  // either once the handler returns.
  socket->AddEventListener(SocketEvent::SOCKET_DATA, [&](core::Event&) { socket.reset(); });
  socket->Connect("127.0.0.1", server.port);
  ASSERT_TRUE(Until([&] { return socket && socket->Connected(); }));
  socket->Write("bye");
  ASSERT_TRUE(Until([&] { return socket == nullptr; }));
  // Polls on for anything still queued for the destroyed socket.
  PollFor([this] { Poll(); }, 0.1);
}

// Sends `total` bytes to its first client in blocks from one buffer, then closes; stops early
// when the client goes.
class FloodServer {
 public:
  explicit FloodServer(std::size_t total) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 1);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    thread = std::thread([this, total] {
      int client = ::accept(listener, nullptr, nullptr);
      // Accept fails when the destructor shuts the listener down before a client came.
      if (client < 0) return;
      std::vector<char> block(64 * 1024, 'x');
      while (sent < total) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the default
        // signal would end the test process. A send may also take only part of the block, so the
        // count follows its result.
        ssize_t n = ::send(client, block.data(), std::min(block.size(), total - sent), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(client);
    });
  }
  ~FloodServer() {
    ::shutdown(listener, SHUT_RDWR);
    // The shutdown before this wakes a thread still blocked in accept. The descriptor is closed
    // only after the join, since the thread uses it until then.
    thread.join();
    ::close(listener);
  }
  int port = 0;
  std::atomic<std::size_t> sent = 0;

 private:
  int listener = -1;
  std::thread thread;
};

TEST_F(TcpSocketTest, BytesLeftUnreadPastTheCapEndTheConnectionAndAreDropped) {
  struct Case {
    const char* name;
    std::size_t cap;  // 0: the setting's
    bool ownerReads;
    std::size_t sent;
  };
  const std::size_t setting = NetBudget::MaxUnreadSocketBytes();
  // With a cap of 1 MiB, 8 MiB end the connection if nobody reads, but pass whole if each arrival
  // is read at once. The first case goes 1 MiB past the default cap.
  for (const Case& c : {Case{"nobody reads, the setting's cap", 0, false, setting + (1u << 20)},
                        Case{"nobody reads, a cap of 1 MiB", 1u << 20, false, 8u << 20},
                        Case{"the owner reads as bytes come", 1u << 20, true, 8u << 20}}) {
    SCOPED_TRACE(c.name);
    FloodServer server(c.sent);
    TcpSocket socket(context);
    if (c.cap != 0) socket.SetMaxUnreadBytes(c.cap);
    Recorder rec(socket);
    std::size_t read = 0;
    if (c.ownerReads)
      socket.AddEventListener(SocketEvent::SOCKET_DATA, [&](core::Event&) { read += socket.ReadAll().size(); });
    std::string error;
    socket.AddEventListener(SocketEvent::IO_ERROR, [&](core::Event& e) { error = static_cast<SocketEvent&>(e).text; });
    test_support::LargestAllocation largest;
    socket.Connect("127.0.0.1", server.port);
    // Waits for either ending, so the wrong one fails in the checks below instead of running into
    // the time limit.
    ASSERT_TRUE(Until([&] { return rec.Count(SocketEvent::IO_ERROR) + rec.Count(SocketEvent::CLOSE) > 0; }));
    if (c.ownerReads) {
      EXPECT_EQ(rec.Count(SocketEvent::CLOSE), 1);
      EXPECT_EQ(read, c.sent) << "the cap is on what waits unread, not on what passes";
    } else {
      EXPECT_EQ(rec.Count(SocketEvent::IO_ERROR), 1);
      EXPECT_NE(error.find("more than " + std::to_string(socket.MaxUnreadBytes()) + " bytes arrived unread"),
                std::string::npos)
          << error;
      // The bytes that were waiting go too, so the owner cannot mistake a cut stream for a
      // complete one.
      EXPECT_EQ(socket.BytesAvailable(), 0u);
      EXPECT_FALSE(socket.Connected());
    }
    if (test_support::LargestAllocation::Available()) {
      // Holds for all three cases: the receive buffer may not grow past the cap in a single
      // allocation, even just before the connection is ended.
      EXPECT_LE(largest.Bytes(), socket.MaxUnreadBytes());
    }
  }
}

}  // namespace
}  // namespace platform::net
