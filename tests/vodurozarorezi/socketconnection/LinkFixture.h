// A manual clock with a fresh regulator, and a small TCP peer on loopback that records the frames
// it receives and sends what a test tells it to. The peer runs on the test's thread: the waits
// poll the link's socket context and let the peer's own I/O run, until a condition holds (bounded
// in real time), or for a stretch of real time.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "platform/net/SocketContext.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/clock/Timekeeper.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace socketconnection_test {

namespace sc = vodurozarorezi::socketconnection;

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes Framed(Bytes payload) {
  payload.insert(payload.end(), sc::SocketConnectionMessageBlock::EOF_TAG.begin(),
                 sc::SocketConnectionMessageBlock::EOF_TAG.end());
  return payload;
}

inline Bytes BlockFrame(std::int32_t type, std::string userId = {}, std::string data = {}, std::string blockId = {}) {
  sc::SocketConnectionMessageBlock block(type, std::move(userId), std::move(data));
  block.BlockId = std::move(blockId);
  return ToBytes(block.toJSONString());
}

// A control block a test has the link send so that the peer knows that everything the link wrote
// before it has arrived (the connection keeps the order); the peer counts it apart from its frames.
inline const Bytes& DrainMarkerPayload() {
  static const Bytes payload = [] {
    auto text = sc::SocketConnectionMessageBlock(0, "drain-marker").toJSONString();
    text.resize(text.size() - sc::SocketConnectionMessageBlock::EOF_TAG.size());
    return ToBytes(text);
  }();
  return payload;
}

class LoopbackPeer {
  // First, so that it outlives the sockets of the sessions.
  asio::io_context io;

 public:
  struct Session {
    explicit Session(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    vodurozarorezi::socketwire::FrameBuffer buffer{std::size_t{64} << 20};
    std::vector<Bytes> frames;
    std::size_t markers = 0;
    bool closedByClient = false;

    // The control blocks received, in order (game-data frames are skipped).
    std::vector<sc::SocketConnectionMessageBlock> Blocks() const {
      std::vector<sc::SocketConnectionMessageBlock> out;
      for (const auto& f : frames)
        if (auto b = sc::SocketConnectionMessageBlock::fromJSONString(
                std::string_view(reinterpret_cast<const char*>(f.data()), f.size())))
          out.push_back(*b);
      return out;
    }
    std::vector<std::int32_t> BlockTypes() const {
      std::vector<std::int32_t> out;
      for (const auto& b : Blocks()) out.push_back(b.Type);
      return out;
    }
  };

  LoopbackPeer() : acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) { Accept(); }

  int Port() const { return acceptor.local_endpoint().port(); }

  void Run(int ms = 1) { io.run_for(std::chrono::milliseconds(ms)); }

  void Send(std::size_t session, const Bytes& bytes) { asio::write(sessions.at(session)->socket, asio::buffer(bytes)); }
  void Close(std::size_t session) {
    asio::error_code ignored;
    sessions.at(session)->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    sessions.at(session)->socket.close(ignored);
  }
  void StopAccepting() { acceptor.close(); }

  std::vector<std::unique_ptr<Session>> sessions;

 private:
  void Accept() {
    auto session = std::make_shared<std::unique_ptr<Session>>(std::make_unique<Session>(io));
    acceptor.async_accept((*session)->socket, [this, session](const asio::error_code& error) {
      if (error) return;
      sessions.push_back(std::move(*session));
      Read(*sessions.back());
      Accept();
    });
  }
  void Read(Session& s) {
    s.socket.async_read_some(asio::buffer(s.chunk), [this, &s](const asio::error_code& error, std::size_t n) {
      if (error) {
        s.closedByClient = true;
        return;
      }
      s.buffer.Append(std::span<const std::uint8_t>(s.chunk.data(), n));
      while (auto frame = s.buffer.Next()) {
        if (*frame == DrainMarkerPayload()) {
          ++s.markers;
        } else {
          s.frames.push_back(std::move(*frame));
        }
      }
      Read(s);
    });
  }

  asio::ip::tcp::acceptor acceptor;
};

class LinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    manual = std::make_shared<platform::core::ManualClock>();
    platform::core::Clock::Install(manual);
    vodurozarorezi::clock::Timekeeper::Regulator().Stop();
    vodurozarorezi::clock::Timekeeper::Regulator().Start();
    vodurozarorezi::clock::GlobalClock::getInstance()->Reset();
  }
  void TearDown() override { platform::core::Clock::Install(nullptr); }

  // Lets the sockets of both sides work until the condition holds (at most `limit` of real time,
  // long for a loaded machine); the manual clock does not move.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      context.Poll();
      if (done()) return true;
      peer.Run();
    }
    context.Poll();
    return done();
  }
  // Lets both sides work for `span` of real time: what the peer sent may still be on its way
  // when a test checks that nothing more came of it.
  void Settle(std::chrono::milliseconds span = std::chrono::milliseconds(50)) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      context.Poll();
      peer.Run();
    }
    context.Poll();
  }
  // Everything the link has written so far has reached the peer's latest session.
  bool Drain(sc::SocketConnection& link) {
    auto& session = *peer.sessions.back();
    const std::size_t seen = session.markers;
    link.SendBlockMessage(sc::SocketConnectionMessageBlock(0, "drain-marker"));
    return PumpUntil([&] { return session.markers > seen; });
  }
  // Regulator events every 50 ms of the manual clock for `ms`, with the sockets pumped between.
  void Advance(double ms) {
    for (double t = 0; t < ms; t += vodurozarorezi::clock::Timekeeper::REGULATOR_PERIOD) {
      manual->Advance(vodurozarorezi::clock::Timekeeper::REGULATOR_PERIOD);
      platform::core::TimerScheduler::Main().Advance(manual->NowMs());
      context.Poll();
    }
  }

  std::shared_ptr<platform::core::ManualClock> manual;
  platform::net::SocketContext context;
  LoopbackPeer peer;
};

}  // namespace socketconnection_test
