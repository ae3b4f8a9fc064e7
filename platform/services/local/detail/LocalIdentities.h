// The local back office's directory of social identities on this machine: each has an id (digits,
// as the social network's ids are) and a name, kept in the service store.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ISocialLogin.h"
#include "platform/services/ServiceStore.h"

namespace platform::services::local {

class LocalIdentities {
 public:
  static inline const std::string KEY = "services.social.identities";
  explicit LocalIdentities(ServiceStore& store) : store(store) {}

  std::vector<SocialUser> All() const;
  std::optional<SocialUser> Find(const std::string& id) const;
  // A new identity with the name trimmed; nullopt for a name that is empty or longer than
  // maxName characters, or that holds control characters.
  std::optional<SocialUser> Create(const std::string& name, std::size_t maxName = 20);

 private:
  ServiceStore& store;
};

}  // namespace platform::services::local
