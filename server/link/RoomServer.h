// The room server: rooms of two players, met by room id, where only the users the back office
// placed in the room (IsRoomMember) are seated. The first to join gets "created" and,
// when the second comes, "player joined"; the second gets "joined"; a third is refused. Every
// game-data frame of one player reaches the other unchanged, never its sender; a player who
// leaves (a type 2 block, or a dropped connection) is named to the other, and a player silent
// for linkTrouble is reported to the other as having link trouble.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/link/LinkServer.h"

namespace server::link {

class RoomServer : public LinkServer {
 public:
  using LinkServer::LinkServer;

  std::size_t RoomCount() const { return rooms.size(); }
  std::uint64_t RelayedFrames() const { return relayed; }

 protected:
  void OnSignedIn(LinkSession&) override {}
  void OnBlock(LinkSession& session, const Block& block) override;
  void OnData(LinkSession& session, const std::vector<std::uint8_t>& payload) override;
  void OnDeparture(LinkSession& session) override;
  void OnSweep(LinkSession::Clock::time_point now) override;
  const char* Name() const override { return "rooms"; }

 private:
  struct Room {
    std::vector<std::shared_ptr<LinkSession>> players;
  };

  void Join(LinkSession& session, const std::string& roomId);
  void Leave(LinkSession& session);
  LinkSession* OtherOf(LinkSession& session);

  std::unordered_map<std::string, Room> rooms;
  std::uint64_t relayed = 0;
};

}  // namespace server::link
