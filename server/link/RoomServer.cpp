// Rooms: joining, relay, departure and link trouble.
#include "server/link/RoomServer.h"

#include <algorithm>
#include <iostream>

#include "vodurozarorezi/socketwire/BlockType.h"

namespace server::link {

namespace {
using Type = vodurozarorezi::socketwire::BlockType;
// Seats signed-in users in rooms keyed by id and passes game data between the two players. Join
// checks and seats, OnData relays through OtherOf, and Leave frees the seat for both a Disconnect
// block and a lost connection. A session's roomId and its place in the room's player list are set
// and cleared together. An empty roomId means no seat, and no room is ever stored under it.
constexpr std::size_t ROOM_SIZE = 2;
}  // namespace

void RoomServer::OnBlock(LinkSession& session, const Block& block) {
  if (block.Type == Type::JoinRoom) {
    Join(session, block.Data);
  } else if (block.Type == Type::Disconnect) {
    // The seat is freed now, not when the writes finish; the later OnDeparture calls Leave again
    // and finds an empty roomId, so the other player is not told twice.
    Leave(session);
    session.CloseAfterWrites();
  }
}

void RoomServer::Join(LinkSession& session, const std::string& roomId) {
  // A link holds one seat at a time, so a second join is refused, even for the same room.
  if (!session.roomId.empty() || roomId.empty() || roomId.size() > settings.maxRoomIdLength) {
    session.SendBlock(Block(Type::GeneralError, session.userId));
    return;
  }
  // Asked before rooms[roomId], which would create an entry for a user who may not sit there.
  if (!users.IsRoomMember(roomId, session.userId)) {
    std::cout << "rooms: a seat refused to a user the room was not given to\n";
    session.SendBlock(Block(Type::GeneralError, session.userId, roomId));
    return;
  }
  auto& room = rooms[roomId];
  const bool full = room.players.size() >= ROOM_SIZE;
  // A user who reconnects is refused while his old link still holds the seat.
  const bool twice = std::any_of(room.players.begin(), room.players.end(),
                                 [&session](const auto& p) { return p->userId == session.userId; });
  if (full || twice) {
    if (room.players.empty()) rooms.erase(roomId);
    session.SendBlock(Block(Type::GeneralError, session.userId, roomId));
    return;
  }
  session.roomId = roomId;
  room.players.push_back(session.shared_from_this());
  if (room.players.size() == 1) {
    session.SendBlock(Block(Type::CreateRoom, session.userId, roomId));
  } else {
    session.SendBlock(Block(Type::JoinRoom, session.userId, roomId));
    // The front is whoever stayed longest: if A and B sit, A leaves and C joins, B is at the front
    // and hears of C.
    room.players.front()->SendBlock(Block(Type::NotifyPlayerJoined, session.userId, roomId));
  }
}

LinkSession* RoomServer::OtherOf(LinkSession& session) {
  const auto it = rooms.find(session.roomId);
  if (it == rooms.end()) return nullptr;
  for (const auto& p : it->second.players)
    if (p.get() != &session) return p.get();
  return nullptr;
}

void RoomServer::OnData(LinkSession& session, const std::vector<std::uint8_t>& payload) {
  // Data sent while alone in a room, or in none, is dropped and not counted.
  if (auto* other = OtherOf(session)) {
    other->SendFrame(payload);
    ++relayed;
  }
}

void RoomServer::Leave(LinkSession& session) {
  const auto it = rooms.find(session.roomId);
  // Cleared after the lookup that needs it.
  session.roomId.clear();
  if (it == rooms.end()) return;
  auto& players = it->second.players;
  // Removed before the notices go out, so the leaver is not told of his own departure.
  std::erase_if(players, [&session](const auto& p) { return p.get() == &session; });
  for (const auto& p : players) p->SendBlock(Block(Type::NotifyDisconnect, session.userId));
  if (players.empty()) rooms.erase(it);
}

void RoomServer::OnDeparture(LinkSession& session) { Leave(session); }

void RoomServer::OnSweep(LinkSession::Clock::time_point now) {
  for (auto& [id, room] : rooms) {
    // A lone player has nobody to be reported to.
    if (room.players.size() < ROOM_SIZE) continue;
    for (const auto& p : room.players) {
      const bool silent = now - p->LastHeard() > settings.linkTrouble;
      if (!silent) {
        // Hearing from the player again arms the next report, so each silent spell is reported
        // once, not on every sweep.
        p->troubleReported = false;
      } else if (!p->troubleReported) {
        p->troubleReported = true;
        for (const auto& other : room.players)
          if (other != p) other->SendBlock(Block(Type::NotifyPlayerLinkIssue, p->userId));
      }
    }
  }
}

}  // namespace server::link
