// One client connection of either server: it cuts the received stream into frames (at most
// maxFrameBytes without a tag), hands control blocks and game-data payloads to its server, and
// writes frames in order. A client that sends an unbounded stream, or reads too slowly for what
// it is sent, is closed. Lives on the servers' one thread.
#pragma once

#include <array>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/link/LinkSettings.h"
#include "vodurozarorezi/socketwire/ControlBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace server::link {

class LinkSession : public std::enable_shared_from_this<LinkSession> {
 public:
  using Block = vodurozarorezi::socketwire::ControlBlock;
  using Clock = std::chrono::steady_clock;

  struct Handler {
    std::function<void(LinkSession&, const Block&)> onBlock;
    std::function<void(LinkSession&, const std::vector<std::uint8_t>& payload)> onData;
    // Once, when the connection is gone for whatever reason.
    std::function<void(LinkSession&)> onClosed;
  };

  LinkSession(asio::ip::tcp::socket socket, const LinkSettings& settings, const Handler& handler);

  void Start();
  void SendBlock(const Block& block);
  // The payload followed by the tag.
  void SendFrame(std::span<const std::uint8_t> payload);
  // Closes once what is already queued has been written.
  void CloseAfterWrites();
  void Close();
  bool IsOpen() const { return open; }

  Clock::time_point LastHeard() const { return lastHeard; }
  Clock::time_point Opened() const { return opened; }

  // Set by the server at sign-in: the identity every later block of this connection speaks for.
  std::string userId;
  // The SHA-256 (hex) of the secret it signed in with: a new secret for the user closes it.
  std::string secretHash;
  bool signedIn = false;
  std::string roomId;
  bool troubleReported = false;

 private:
  void Read();
  void Write();
  void Queue(std::span<const std::uint8_t> bytes);

  asio::ip::tcp::socket socket;
  const LinkSettings& settings;
  const Handler& handler;
  vodurozarorezi::socketwire::FrameBuffer buffer;
  std::array<std::uint8_t, 16 * 1024> chunk{};
  std::vector<std::uint8_t> pending;
  std::vector<std::uint8_t> writing;
  bool writeInFlight = false;
  bool closeWhenWritten = false;
  bool open = true;
  Clock::time_point opened = Clock::now();
  Clock::time_point lastHeard = opened;
};

}  // namespace server::link
