// RoomGameDataLink: the room link's events, raised again for the manager.
#include "vodurozarorezi/hedgewick/multiplayer/RoomGameDataLink.h"

#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"

namespace vodurozarorezi::hedgewick::multiplayer {

RoomGameDataLink::RoomGameDataLink(socketconnection::SocketConnection& link,
                                   socketconnection::SocketConnectionPooler& pooler)
    : link(link), pooler(pooler) {
  using E = socketconnection::SocketConnectionEvent;
  // Loops over the addresses of the event names, so no string is copied.
  for (const auto* type :
       {&E::CONNECTED, &E::DISCONNECTED, &E::RECEIVED_GAME_DATA, &E::SIGNEDIN, &E::ROOM_CREATED, &E::ROOM_JOINED,
        &E::PLAYER_JOINED, &E::PLAYER_DISCONNECTED, &E::LINK_ISSUE, &E::LATENCY_LIMIT_REACHED}) {
    // Passing this as the owner lets the destructor drop all these handlers in one call.
    link.AddEventListener(
        *type,
        [this](platform::core::Event& e) {
          // A fresh event carries the same type and params, leaving the one the link is still
          // delivering untouched.
          platform::core::Event again(e.type, e.params);
          DispatchEvent(again);
        },
        0, this);
  }
}

// The handlers capture this, so they must be gone before the object is.
RoomGameDataLink::~RoomGameDataLink() { link.RemoveEventListenersOf(this); }

}  // namespace vodurozarorezi::hedgewick::multiplayer
