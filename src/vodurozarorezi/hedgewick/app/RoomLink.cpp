// Setting up the room link for the game.
#include "vodurozarorezi/hedgewick/app/RoomLink.h"

#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/socketconnection/SocketConnectionErrorEvent.h"

namespace vodurozarorezi::hedgewick::app {

RoomLink::RoomLink(socketconnection::SocketConnection& link, SecretSource secretOf) : link(link) {
  link.SetSecretSource(std::move(secretOf));
  errorListener =
      link.AddEventListener(socketconnection::SocketConnectionErrorEvent::SOCKET_ERROR,
                            [this](platform::core::Event& e) { DispatchEventWith(SOCKET_ERROR, false, e.params); });
}

RoomLink::~RoomLink() { link.RemoveEventListener(errorListener); }

void RoomLink::Init(const std::string& address, std::int32_t port, const std::string& userId) {
  // The table is complete once the root has registered it; the first room comes after that.
  if (!registrySet) {
    link.SetGameDataRegistry(aliases::ClassAliasTable::SocketGameDataRegistry());
    registrySet = true;
  }
  link.Init(address, port, userId);
}

}  // namespace vodurozarorezi::hedgewick::app
