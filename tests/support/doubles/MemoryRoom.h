// Two game-data links joined in memory, with the room server's part: the first to join a room
// opens it ("room_created"), the second joins it ("room_joined"), a leave or a closed link tells
// the one left ("player_disconnected") and closes the leaver ("disconnected"). Every message
// goes through the real AMF 3 encoding and the game's restricted decoding, frames wait until
// Pump delivers them in order, and batched messages leave as one array per link at Pump.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/multiplayer/IGameDataLink.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"

namespace doubles {

class MemoryRoom;

class MemoryRoomLink : public vodurozarorezi::hedgewick::multiplayer::IGameDataLink {
 public:
  MemoryRoomLink(MemoryRoom& room, std::string userId) : room(room), userId(std::move(userId)) {}

  void SignIn() override { Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::SIGNEDIN); }
  void JoinRoom(const std::string& roomId) override;
  void SendNow(const platform::codec::AmfValue& message) override;
  void Batch(platform::codec::AmfValue message) override { pending.push_back(std::move(message)); }
  void Disconnect() override;
  void StartKeepAlive() override { ++keepAliveStarts; }
  void ResetLatencyCheck() override { ++latencyResets; }

  // The link opens: "connected" (the manager signs in and joins).
  void Connect() { Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::CONNECTED); }
  void Raise(const std::string& type, std::any params = {});
  void RaiseHere(const std::string& type, std::any params) {
    vodurozarorezi::socketconnection::SocketConnectionEvent e(type, std::move(params));
    DispatchEvent(e);
  }
  // One frame's payload as it arrived: decoded by the game's restricted registry (nothing when
  // it does not decode) and raised as received game data.
  void Deliver(const platform::codec::ByteArray& bytes) {
    auto decoded =
        platform::codec::DecodeAmf3(std::span<const std::uint8_t>(bytes.data(), bytes.size()),
                                    vodurozarorezi::hedgewick::aliases::ClassAliasTable::SocketGameDataRegistry());
    if (decoded) {
      Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::RECEIVED_GAME_DATA, decoded.Value());
    } else {
      Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::RECEIVED_GAME_DATA);
    }
  }

  const std::string& UserId() const { return userId; }
  bool InRoom() const { return inRoom; }
  // Messages sent at once and batches sent, in the order they left.
  std::vector<platform::codec::ByteArray> sent;
  std::vector<platform::codec::AmfValue> pending;
  std::size_t keepAliveStarts = 0, latencyResets = 0, disconnects = 0;

 private:
  friend class MemoryRoom;
  MemoryRoom& room;
  std::string userId;
  bool inRoom = false;
};

class MemoryRoom {
 public:
  MemoryRoom(const std::string& hostId, const std::string& guestId)
      : host(std::make_unique<MemoryRoomLink>(*this, hostId)), guest(std::make_unique<MemoryRoomLink>(*this, guestId)) {
    vodurozarorezi::hedgewick::aliases::ClassAliasTable::RegisterAllClasses();
  }

  // Runs before anything is raised on a link: two devices in one process swap in the state of
  // the one being reached.
  std::function<void(MemoryRoomLink&)> Enter;

  MemoryRoomLink& Host() { return *host; }
  MemoryRoomLink& Guest() { return *guest; }
  MemoryRoomLink& Peer(const MemoryRoomLink& of) { return &of == host.get() ? *guest : *host; }

  void Join(MemoryRoomLink& link) {
    using E = vodurozarorezi::socketconnection::SocketConnectionEvent;
    if (link.inRoom) return;
    link.inRoom = true;
    auto& other = Peer(link);
    if (!other.inRoom) {
      link.Raise(E::ROOM_CREATED);
      return;
    }
    link.Raise(E::ROOM_JOINED);
    other.Raise(E::PLAYER_JOINED);
  }

  void Queue(MemoryRoomLink& from, platform::codec::ByteArray bytes) {
    from.sent.push_back(bytes);
    if (!from.inRoom || !Peer(from).inRoom) return;
    frames.push_back({&Peer(from), std::move(bytes)});
  }

  // Leaves: the one left hears of it, the leaver's link closes.
  void Leave(MemoryRoomLink& link) {
    using E = vodurozarorezi::socketconnection::SocketConnectionEvent;
    if (!link.inRoom) return;
    link.inRoom = false;
    link.pending.clear();
    auto& other = Peer(link);
    if (other.inRoom) {
      vodurozarorezi::socketconnection::SocketConnectionMessageBlock block(7, link.userId, "");
      other.Raise(E::PLAYER_DISCONNECTED, block);
    }
    link.Raise(E::DISCONNECTED);
  }

  // Sends each link's batch, then delivers every frame in order (and what their handlers send),
  // until nothing is left.
  void Pump() {
    for (int round = 0; round < 64; ++round) {
      for (auto* link : {host.get(), guest.get()}) {
        if (link->pending.empty()) continue;
        auto array = std::make_shared<platform::codec::AmfArray>();
        array->dense = std::move(link->pending);
        link->pending.clear();
        Queue(*link, platform::codec::EncodeAmf3(platform::codec::AmfValue(array)));
      }
      if (frames.empty()) return;
      while (!frames.empty()) {
        auto frame = std::move(frames.front());
        frames.pop_front();
        if (frame.to->inRoom) frame.to->Deliver(frame.bytes);
      }
    }
  }

 private:
  struct Frame {
    MemoryRoomLink* to;
    platform::codec::ByteArray bytes;
  };
  std::unique_ptr<MemoryRoomLink> host, guest;
  std::deque<Frame> frames;
};

inline void MemoryRoomLink::Raise(const std::string& type, std::any params) {
  if (room.Enter) room.Enter(*this);
  RaiseHere(type, std::move(params));
}
inline void MemoryRoomLink::JoinRoom(const std::string&) { room.Join(*this); }
inline void MemoryRoomLink::SendNow(const platform::codec::AmfValue& message) {
  room.Queue(*this, platform::codec::EncodeAmf3(message));
}
// As the socket's: nothing once the link is closed.
inline void MemoryRoomLink::Disconnect() {
  if (!inRoom) return;
  ++disconnects;
  room.Leave(*this);
}

}  // namespace doubles
