// The profile's events: the identity changed (or a Facebook login failed), and the back office
// registered the current identity.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::events {

class UserProfileEvent : public platform::core::Event {
 public:
  static inline const std::string USER_PROFILE_CHANGED = "user_profile_changed";
  static inline const std::string USER_PROFILE_REGISTERED = "user_profile_registered";

  explicit UserProfileEvent(std::string type, std::any params = {});
};

}  // namespace vodurozarorezi::events
