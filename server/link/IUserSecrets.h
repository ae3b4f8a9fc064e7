// What the servers ask of the back office's user store: whether a user id and the secret it
// holds belong together, and whether the back office placed a user in a room. Called on the
// servers' thread, so an implementation that shares a store with other threads must be safe to
// call from it.
#pragma once

#include <string>

namespace server::link {

class IUserSecrets {
 public:
  virtual ~IUserSecrets() = default;
  virtual bool Verify(const std::string& userId, const std::string& secret) = 0;
  // The room server seats only the members of a room.
  virtual bool IsRoomMember(const std::string& roomId, const std::string& userId) = 0;
};

}  // namespace server::link
