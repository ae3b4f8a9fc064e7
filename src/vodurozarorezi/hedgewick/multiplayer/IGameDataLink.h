// The room link as the game-data manager uses it: it raises the link's events (the types of
// socketconnection::SocketConnectionEvent, with the same params) and carries messages out, one
// frame at once or through the 75 ms batch. The program's link is RoomGameDataLink; tests join
// two managers by an in-memory pair.
#pragma once

#include <string>

#include "platform/codec/AmfValue.h"
#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class IGameDataLink : public platform::core::EventDispatcher {
 public:
  virtual void SignIn() = 0;
  virtual void JoinRoom(const std::string& roomId) = 0;
  // One message in a frame of its own, now.
  virtual void SendNow(const platform::codec::AmfValue& message) = 0;
  // One message for the next batch.
  virtual void Batch(platform::codec::AmfValue message) = 0;
  // Leaves the room (the link closes once the server closes it).
  virtual void Disconnect() = 0;
  virtual void StartKeepAlive() = 0;
  virtual void ResetLatencyCheck() = 0;
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
