// The parts of online play the root drives: the game socket, the in-stage exchange manager,
// the matchmaking poll of the back office, the matchmaking and private-room panels, and the
// social manager's launch reading.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/app/services/MatchMakingResult.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::app::services {

// The room link. It sends "socket_error" when connecting fails or the connection breaks.
class ISocketConnection : public platform::core::EventDispatcher {
 public:
  static inline const std::string SOCKET_ERROR = "socket_error";

  virtual void Init(const std::string& address, std::int32_t port, const std::string& userId) = 0;
  virtual void Disconnect() = 0;
  virtual void StopKeepAlive() = 0;
  virtual bool IsConnected() const = 0;
};

// Sends "game_ready" when both players of a room have exchanged their records.
class ISocketGameDataManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string GAME_READY = "game_ready";
  // This device stops being host; the other is told at once, in a frame of its own rather than
  // through the batching pooler, since the device may stop running right after.
  virtual void ChangeHost(const std::string& userId) = 0;
  // Restarts the keep-alive and asks the other device for all objects and the spawner state.
  virtual void Reconnect() = 0;
};

class IMatchMaking {
 public:
  virtual ~IMatchMaking() = default;
  virtual bool IsRunning() const = 0;
  virtual void Stop() = 0;
  virtual void MarkRoomAsDeleted(const std::string& roomId) = 0;
};

// The matchmaking panel and the private-room panel: "match_making_room_ready" (params:
// MatchMakingResult) and "flash_popup_close".
class IRoomPanelManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string ROOM_READY = "match_making_room_ready";
  static inline const std::string FLASH_POPUP_CLOSE = "flash_popup_close";
  // The matchmaking panel ignores both arguments.
  virtual void ShowPanel(const std::string& roomId, std::shared_ptr<users::UserInfo> user) = 0;
  virtual bool IsOpen() const = 0;
  // The private-room panel: whether this device created its room.
  virtual bool IsRoomOwner() const = 0;
};

// Sends "facebook_game_invite" (params: the request's data text).
class ISocialManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string FACEBOOK_GAME_INVITE = "facebook_game_invite";
  virtual bool IsFacebookAuthenticated() const = 0;
  virtual void ProccessFacebookArgs(const std::string& arguments) = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
