// What the servers ask of the back office's user store: whether a user id and the secret it
// was issued at registration belong together. Called on the servers' thread, so an
// implementation that shares a store with other threads must be safe to call from it.
#pragma once

#include <string>

namespace server::link {

class IUserSecrets {
 public:
  virtual ~IUserSecrets() = default;
  virtual bool Verify(const std::string& userId, const std::string& secret) = 0;
};

}  // namespace server::link
