// The root's room link: the shared SocketConnection with the game's restricted aliases for
// received game data and the back-office secret for its sign-in. Its socket errors reach the
// root as "socket_error".
#pragma once

#include <functional>
#include <string>

#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"

namespace vodurozarorezi::hedgewick::app {

class RoomLink : public services::ISocketConnection {
 public:
  using SecretSource = std::function<std::string(const std::string& userId)>;

  explicit RoomLink(socketconnection::SocketConnection& link, SecretSource secretOf = nullptr);
  ~RoomLink() override;

  void Init(const std::string& address, std::int32_t port, const std::string& userId) override;
  void Disconnect() override { link.Disconnect(); }
  void StopKeepAlive() override { link.StopKeepAlive(); }
  bool IsConnected() const override { return link.IsConnected(); }

 private:
  socketconnection::SocketConnection& link;
  platform::core::ListenerId errorListener;
  bool registrySet = false;
};

}  // namespace vodurozarorezi::hedgewick::app
