/*
 * Implements a TCP socket whose work runs as asio handlers inside the context's Poll. Connect
 * resolves the host, connects and then keeps one read pending; arriving bytes collect in `inbox`
 * until ReadAll takes them, and written blocks wait in `outbox` to go out one at a time. Each
 * handler carries the attempt number it was started under and does nothing once that number is out
 * of date. Failures and closings pass through Shut before their event is sent, so listeners find
 * the socket idle and may connect again.
 */
#include "platform/net/TcpSocket.h"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <deque>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/net/NetBudget.h"
#include "platform/net/SocketEvent.h"
#include "platform/net/detail/SocketContextImpl.h"

namespace platform::net {

// Lives as long as a handler needs it: handlers hold it and check `owner` and `attempt`, so a
// socket closed, reconnected or destroyed meanwhile ignores what was still under way.
struct TcpSocket::State : std::enable_shared_from_this<TcpSocket::State> {
  enum class Phase { Idle, Resolving, Connecting, Open };

  State(TcpSocket* owner, SocketContext::Impl& ctx) : owner(owner), ctx(ctx), resolver(ctx.io), socket(ctx.io) {}

  TcpSocket* owner;
  SocketContext::Impl& ctx;
  asio::ip::tcp::resolver resolver;
  asio::ip::tcp::socket socket;
  Phase phase = Phase::Idle;
  // Raised by each Shut. A handler started under attempt 3 is ignored once the number is 4.
  std::uint64_t attempt = 0;
  std::uint64_t check = 0;
  std::vector<std::uint8_t> inbox;
  std::size_t maxUnread = NetBudget::MaxUnreadSocketBytes();
  std::array<std::uint8_t, 65536> readBuffer{};
  std::deque<std::vector<std::uint8_t>> outbox;
  bool writing = false;

  // Handlers ask this first, before touching the socket or the buffers.
  bool Current(std::uint64_t a) const { return owner != nullptr && a == attempt; }

  void Send(const SocketEvent& prototype) {
    if (owner == nullptr) return;
    SocketEvent e = prototype;
    owner->DispatchEvent(e);
  }

  // Returns to Idle from any phase and drops unsent data. `inbox` is left alone, so bytes that
  // arrived before a close can still be read; Start is what empties it.
  void Shut() {
    ++attempt;
    if (check != 0) ctx.RemoveCheck(check);
    check = 0;
    resolver.cancel();
    asio::error_code ignored;
    socket.close(ignored);
    outbox.clear();
    writing = false;
    phase = Phase::Idle;
  }

  void Fail(const std::string& why) {
    core::Trace("net: socket: " + why);
    Shut();
    Send(SocketEvent(SocketEvent::IO_ERROR, 0, why));
  }

  void Start(const std::string& host, int port, double timeoutMs) {
    Shut();
    inbox.clear();
    // Read after Shut has raised the number, so it names the new attempt.
    std::uint64_t a = attempt;
    phase = Phase::Resolving;
    double deadline = core::Clock::Current().NowMs() + timeoutMs;
    // The check holds a weak pointer, so being registered with the context does not keep the state
    // alive.
    std::weak_ptr<State> weak = shared_from_this();
    check = ctx.AddCheck([weak, a, deadline](double now) {
      auto self = weak.lock();
      if (self && self->Current(a) && now >= deadline) self->Fail("connect timed out");
    });
    auto self = shared_from_this();
    if (port < 1 || port > 65535 || host.empty()) {
      // Posted, so the error event comes from a later run of the loop and not from inside Connect.
      asio::post(ctx.io, [self, a] {
        if (self->Current(a)) self->Fail("bad address");
      });
      return;
    }
    resolver.async_resolve(host, std::to_string(port),
                           [self, a](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
                             if (!self->Current(a)) return;
                             if (ec) return self->Fail("cannot resolve: " + ec.message());
                             self->ConnectTo(results, a);
                           });
  }

  void ConnectTo(const asio::ip::tcp::resolver::results_type& results, std::uint64_t a) {
    phase = Phase::Connecting;
    auto self = shared_from_this();
    asio::async_connect(socket, results, [self, a](const asio::error_code& ec, const asio::ip::tcp::endpoint&) {
      if (!self->Current(a)) return;
      if (ec) return self->Fail("cannot connect: " + ec.message());
      self->phase = Phase::Open;
      self->ctx.RemoveCheck(self->check);
      self->check = 0;
      asio::error_code ignored;
      self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      // The read starts before the event, because a listener may close or reconnect; starting it
      // afterwards could put an old attempt's read on a new connection.
      self->ReadNext(a);
      self->Send(SocketEvent(SocketEvent::CONNECT));
    });
  }

  void ReadNext(std::uint64_t a) {
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(readBuffer), [self, a](const asio::error_code& ec, std::size_t n) {
      if (!self->Current(a)) return;
      // The inner minimum keeps the subtraction from wrapping when the limit was lowered below
      // what is held. With a limit of 100 and 90 bytes held there is room for 10; with 150 held
      // there is room for none.
      if (n > self->maxUnread - std::min(self->maxUnread, self->inbox.size())) return self->Overflow();
      // Bytes are kept before the error is looked at, so data that came with it is not lost.
      if (n > 0) self->Keep(n);
      if (ec) return self->Broken(ec);
      self->ReadNext(a);
      self->Send(SocketEvent(SocketEvent::SOCKET_DATA, n));
    });
  }

  // Grows by doubling but never past the limit, so the buffer's block stays within it.
  void Keep(std::size_t n) {
    if (inbox.size() + n > inbox.capacity())
      inbox.reserve(std::min(std::max(inbox.capacity() * 2, inbox.size() + n), maxUnread));
    inbox.insert(inbox.end(), readBuffer.begin(), readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
  }

  void Overflow() {
    // Swapping frees the memory, which clear() would keep reserved.
    std::vector<std::uint8_t>().swap(inbox);
    Fail("more than " + std::to_string(maxUnread) + " bytes arrived unread");
  }

  void Broken(const asio::error_code& ec) {
    // A reset by the peer is reported like an orderly end: "close", not "ioError".
    if (ec == asio::error::eof || ec == asio::error::connection_reset) {
      Shut();
      Send(SocketEvent(SocketEvent::CLOSE));
    } else {
      Fail("connection broken: " + ec.message());
    }
  }

  void WriteNext(std::uint64_t a) {
    writing = true;
    auto self = shared_from_this();
    // asio reads straight from the front block, so it is popped only in the handler. Appending to
    // a deque does not move its elements, so Write may queue more meanwhile.
    asio::async_write(socket, asio::buffer(outbox.front()), [self, a](const asio::error_code& ec, std::size_t) {
      if (!self->Current(a)) return;
      if (ec) return self->Broken(ec);
      self->outbox.pop_front();
      if (self->outbox.empty()) {
        self->writing = false;
      } else {
        self->WriteNext(a);
      }
    });
  }
};

TcpSocket::TcpSocket(SocketContext& context) : state(std::make_shared<State>(this, context.Internals())) {}

TcpSocket::~TcpSocket() {
  state->Shut();
  // Handlers may still hold the state after this; without an owner they return early and send
  // nothing.
  state->owner = nullptr;
}

void TcpSocket::Connect(const std::string& host, int port, double timeoutMs) { state->Start(host, port, timeoutMs); }

bool TcpSocket::Connected() const { return state->phase == State::Phase::Open; }

bool TcpSocket::Connecting() const {
  return state->phase == State::Phase::Resolving || state->phase == State::Phase::Connecting;
}

// True means queued, not sent. Only the first block starts a write; the handler chain takes the
// rest in order, since overlapping writes could mix their bytes.
bool TcpSocket::Write(std::span<const std::uint8_t> bytes) {
  if (!Connected()) return false;
  if (bytes.empty()) return true;
  state->outbox.emplace_back(bytes.begin(), bytes.end());
  if (!state->writing) state->WriteNext(state->attempt);
  return true;
}

bool TcpSocket::Write(std::string_view text) {
  return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Takes effect at the next arrival; bytes already held stay.
void TcpSocket::SetMaxUnreadBytes(std::size_t bytes) { state->maxUnread = bytes; }

std::size_t TcpSocket::MaxUnreadBytes() const { return state->maxUnread; }

std::size_t TcpSocket::BytesAvailable() const { return state->inbox.size(); }

std::vector<std::uint8_t> TcpSocket::ReadAll() {
  std::vector<std::uint8_t> out;
  out.swap(state->inbox);
  return out;
}

// Sends no event, as the caller already knows.
void TcpSocket::Close() { state->Shut(); }

}  // namespace platform::net
