// Matchmaking and private rooms ("MatchMaking.aspx", by messageType): 1 enters the user, 2 polls
// (pairing the user with the longest-waiting compatible searcher: the same version, and the same
// season checkpoint unless one of the two accepts another), 3 leaves, 4 creates a private room,
// 5 looks a room up (the caller becomes a member) and 6 marks a room deleted (members only).
// Rooms are answered as "id;host:port" of the room server.
#pragma once

#include <string>

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

class MatchMaker {
 public:
  static constexpr std::size_t ROOM_ID_LENGTH = 16;

  explicit MatchMaker(ServiceContext context) : context(context) {}

  ServiceReply Handle(const ServiceRequest& request) const;

  // Sixteen lower-case letters and digits, as NewRoom makes them.
  static bool IsRoomId(const std::string& text);
  // Whether the user is a member of the room and the room is not deleted.
  bool IsMember(const std::string& roomId, const std::string& userId) const;

 private:
  ServiceReply Enter(const ServiceRequest& request, const std::string& userId) const;
  ServiceReply Poll(const std::string& userId) const;
  ServiceReply Leave(const std::string& userId) const;
  ServiceReply CreateRoom(const std::string& userId) const;
  ServiceReply RoomInfo(const ServiceRequest& request, const std::string& userId) const;
  ServiceReply DeleteRoom(const ServiceRequest& request) const;
  std::string NewRoom(const std::string& ownerId) const;
  std::string RoomText(const std::string& roomId) const;

  ServiceContext context;
};

}  // namespace server::backoffice
