// A manual clock with a fresh regulator, and a small TCP peer on loopback that records the frames
// it receives and sends what a test tells it to. The peer runs on the test's thread: Pump polls
// the link's socket context and lets the peer's own I/O run for a moment.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>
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
      while (auto frame = s.buffer.Next()) s.frames.push_back(std::move(*frame));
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

  // Lets the sockets of both sides work until the condition holds (at most about two seconds of
  // real time); the manual clock does not move.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      context.Poll();
      if (done()) return true;
      peer.Run();
    }
    return done();
  }
  void Pump(int rounds = 20) {
    for (int i = 0; i < rounds; ++i) {
      context.Poll();
      peer.Run();
    }
    context.Poll();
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
