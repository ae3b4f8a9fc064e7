// One TCP link to the room server or the notification server: framing with "{EOF}", control
// blocks as JSON and game data as AMF 3, keep-alive and numbered health checks, and, on the room
// link, the batcher's start and stop. A link never reconnects by itself; its owner calls Init.
//
// Every connection gets a new generation number: events of a socket from an earlier connection,
// and a leave time-out armed for one, are dropped. Init on a link that is open or connecting
// closes it first, without "disconnected" (the owner asked for the new connection).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/ClassRegistry.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Timer.h"
#include "platform/net/SocketContext.h"
#include "platform/net/TcpSocket.h"
#include "vodurozarorezi/clock/Timekeeper.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionPooler;

class SocketConnection : public platform::core::EventDispatcher {
 public:
  static constexpr double HIGH_LATENCY_THRESHOLD = 800;
  static constexpr std::size_t HIGH_LATENCY_MAX_ATTEMPT = 4;
  // How long Disconnect waits for the server to close before closing itself.
  static constexpr double DISCONNECT_TIMEOUT_MS = 2000;
  // Health checks whose answer is still awaited; older ones are forgotten.
  static constexpr std::size_t MAX_PENDING_HEALTH_CHECKS = 8;

  explicit SocketConnection(platform::net::SocketContext& context = platform::net::SocketContext::Main());
  ~SocketConnection() override;

  // The room link.
  static SocketConnection* getInstance();

  void Init(const std::string& address, std::int32_t port, const std::string& userId, std::int32_t keepAliveDelay = 0,
            bool usePooler = true, std::int32_t healthCheckDelay = 3000);
  void Connect();
  bool IsConnected() const;

  // Sign-in carries the user's back-office secret, asked of this source at every sign-in.
  void SetSecretSource(std::function<std::string(const std::string& userId)> source);
  // The secret a sign-in of that user would carry now.
  std::string SecretFor(const std::string& user) const { return secretSource ? secretSource(user) : std::string(); }
  // The secret the latest sign-in of this link carried.
  const std::string& SignInSecret() const { return signInSecret; }
  // The aliases a received game-data frame may build; until one is set only anonymous values
  // are read.
  void SetGameDataRegistry(platform::codec::ClassRegistry registry);
  // The batcher this link starts and stops when `usePooler` (the shared one by default).
  void SetPooler(SocketConnectionPooler* pooler);

  void SignIn();
  void JoinRoom(const std::string& roomId);
  void SendBlockMessage(const SocketConnectionMessageBlock& block);
  void SendData(const platform::codec::AmfValue& value);
  // Appends the tag and sends; bytes that already hold the tag cannot make one frame and are
  // dropped. Empties the buffer in every case.
  void SendDataByteArray(platform::codec::ByteArray& bytes);

  void Disconnect();
  void ForceClose();
  void StartKeepAlive();
  void StopKeepAlive();
  void ResetLatencyCheck() { latencyArray.clear(); }

  const std::string& Address() const { return address; }
  std::int32_t Port() const { return port; }
  const std::string& UserId() const { return userId; }
  std::int32_t KeepAliveDelay() const { return keepAliveDelay; }
  std::int32_t HealthCheckDelay() const { return healthCheckDelay; }
  std::int32_t HealthCheckSkipCount() const { return healthCheckSkipCount; }
  bool UsePooler() const { return usePooler; }
  double Latency() const { return latency; }
  const std::vector<double>& LatencyArray() const { return latencyArray; }
  std::uint64_t Generation() const { return generation; }

 private:
  void OnConnect(std::uint64_t gen);
  void OnData(std::uint64_t gen);
  void OnPeerClose(std::uint64_t gen);
  void OnError(std::uint64_t gen, platform::core::Event& e);
  void HandleFrame(const std::vector<std::uint8_t>& payload);
  void HandleBlock(const SocketConnectionMessageBlock& block);
  void OnHealthCheckAnswer(const std::string& number);
  void OnKeepAliveTick();
  void SendHealthCheck();
  void ClosePath();
  void CloseQuietly();
  void DiscardKeepAlive();
  void CancelLeaveTimeout();
  SocketConnectionPooler& Pooler();

  platform::net::SocketContext& context;
  std::unique_ptr<platform::net::TcpSocket> socket;
  std::vector<std::unique_ptr<platform::net::TcpSocket>> retired;
  // Between "connected" and the close path.
  bool open = false;
  socketwire::FrameBuffer receiveBuffer;
  std::uint64_t generation = 0;

  std::string address;
  std::int32_t port = 0;
  std::string userId;
  std::int32_t keepAliveDelay = 1000;
  std::int32_t healthCheckDelay = 3000;
  std::int32_t healthCheckSkipCount = 0;
  bool usePooler = true;

  double latency = 0;
  std::vector<double> latencyArray;
  struct Probe {
    std::uint32_t number;
    double sentAt;
  };
  std::deque<Probe> pendingHealthChecks;
  std::uint32_t nextHealthCheck = 1;

  std::shared_ptr<clock::Timekeeper> keepAlive;
  std::unique_ptr<platform::core::Timer> leaveTimeout;
  std::function<std::string(const std::string&)> secretSource;
  std::string signInSecret;
  // A sign-in of this connection still waits for its answer.
  bool signInPending = false;
  platform::codec::ClassRegistry gameDataRegistry;
  SocketConnectionPooler* pooler = nullptr;
};

}  // namespace vodurozarorezi::socketconnection
