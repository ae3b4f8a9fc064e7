// A plain TCP client of the servers for their tests: it writes frames and waits, with a time
// limit, for the frames or the close it expects.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "vodurozarorezi/socketwire/BlockType.h"
#include "vodurozarorezi/socketwire/ControlBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace server_link_test {

using Block = vodurozarorezi::socketwire::ControlBlock;
using Type = vodurozarorezi::socketwire::BlockType;
using Bytes = std::vector<std::uint8_t>;

class LinkClient {
 public:
  explicit LinkClient(unsigned short port) : socket(io) {
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    Read();
  }

  void Send(const Bytes& bytes) {
    asio::error_code ignored;
    asio::write(socket, asio::buffer(bytes), ignored);
  }
  void SendText(const std::string& text) { Send(Bytes(text.begin(), text.end())); }
  void SendBlock(std::int32_t type, const std::string& userId = {}, const std::string& data = {},
                 const std::string& blockId = {}) {
    Block block(type, userId, data);
    block.BlockId = blockId;
    SendText(block.toJSONString());
  }
  void SendFrame(Bytes payload) {
    payload.insert(payload.end(), Block::EOF_TAG.begin(), Block::EOF_TAG.end());
    Send(payload);
  }
  // Signs in and waits for the answer; false when there is none.
  bool SignIn(const std::string& userId, const std::string& secret) {
    SendBlock(Type::SignIn, userId, secret);
    return WaitFor(1) && Blocks().back().Type == Type::SignIn;
  }

  // Waits until `count` more frames than were seen before have arrived.
  bool WaitFor(std::size_t count, int ms = 3000) {
    const std::size_t target = seen + count;
    Run(ms, [&] { return frames.size() >= target; });
    seen = std::min(frames.size(), target);
    return frames.size() >= target;
  }
  bool WaitClosed(int ms = 3000) {
    Run(ms, [&] { return closed; });
    return closed;
  }
  // Reads whatever comes for a while (to show that nothing does).
  void Idle(int ms) {
    Run(ms, [] { return false; });
    seen = frames.size();
  }
  void Close() {
    asio::error_code ignored;
    socket.close(ignored);
  }

  std::vector<Block> Blocks() const {
    std::vector<Block> out;
    for (const auto& f : frames)
      if (auto b = Block::Read(std::string_view(reinterpret_cast<const char*>(f.data()), f.size()))) out.push_back(*b);
    return out;
  }
  std::vector<std::int32_t> Types() const {
    std::vector<std::int32_t> out;
    for (const auto& b : Blocks()) out.push_back(b.Type);
    return out;
  }

  std::vector<Bytes> frames;
  bool closed = false;

 private:
  template <class Done>
  void Run(int ms, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until) io.run_for(std::chrono::milliseconds(5));
  }
  void Read() {
    socket.async_read_some(asio::buffer(chunk), [this](const asio::error_code& error, std::size_t n) {
      if (error) {
        closed = true;
        return;
      }
      buffer.Append(std::span<const std::uint8_t>(chunk.data(), n));
      while (auto f = buffer.Next()) frames.push_back(std::move(*f));
      Read();
    });
  }

  asio::io_context io;
  asio::ip::tcp::socket socket;
  std::array<std::uint8_t, 16 * 1024> chunk{};
  vodurozarorezi::socketwire::FrameBuffer buffer{std::size_t{16} << 20};
  std::size_t seen = 0;
};

}  // namespace server_link_test
