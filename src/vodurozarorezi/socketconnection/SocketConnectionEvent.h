// Everything a link reports. `params` holds, by type: "disconnected" a type 2 block naming the own
// user; "received_game_data" the decoded platform::codec::AmfValue, or nothing when the payload
// did not decode; the block events the received SocketConnectionMessageBlock ("signin_refused":
// the server's error block that answered a sign-in); the others nothing.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionEvent : public platform::core::Event {
 public:
  static inline const std::string CONNECTED = "connected";
  static inline const std::string DISCONNECTED = "disconnected";
  static inline const std::string RECEIVED_GAME_DATA = "received_game_data";
  static inline const std::string SIGNEDIN = "signedin";
  // The server answered a sign-in with its error block (an unknown user or a wrong secret); it
  // closes the connection next.
  static inline const std::string SIGNIN_REFUSED = "signin_refused";
  static inline const std::string ROOM_CREATED = "room_created";
  static inline const std::string ROOM_JOINED = "room_joined";
  static inline const std::string PLAYER_JOINED = "player_joined";
  static inline const std::string PLAYER_DISCONNECTED = "player_disconnected";
  static inline const std::string NOTIFY_INBOX_MESSAGE = "notify_inbox_message";
  static inline const std::string LINK_ISSUE = "link_issue";
  static inline const std::string LATENCY_LIMIT_REACHED = "latency_limit_reached";

  explicit SocketConnectionEvent(const std::string& type, std::any params = {}) : Event(type, std::move(params)) {}
};

}  // namespace vodurozarorezi::socketconnection
