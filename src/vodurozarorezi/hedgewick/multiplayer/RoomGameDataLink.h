// The program's room link for the game-data manager: the shared SocketConnection and its
// batcher. The link's events are raised again from here, unchanged.
#pragma once

#include <vector>

#include "vodurozarorezi/hedgewick/multiplayer/IGameDataLink.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class RoomGameDataLink : public IGameDataLink {
 public:
  RoomGameDataLink(socketconnection::SocketConnection& link, socketconnection::SocketConnectionPooler& pooler);
  ~RoomGameDataLink() override;

  void SignIn() override { link.SignIn(); }
  void JoinRoom(const std::string& roomId) override { link.JoinRoom(roomId); }
  void SendNow(const platform::codec::AmfValue& message) override { link.SendData(message); }
  void Batch(platform::codec::AmfValue message) override { pooler.Add(std::move(message)); }
  void Disconnect() override { link.Disconnect(); }
  void StartKeepAlive() override { link.StartKeepAlive(); }
  void ResetLatencyCheck() override { link.ResetLatencyCheck(); }

 private:
  socketconnection::SocketConnection& link;
  socketconnection::SocketConnectionPooler& pooler;
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
