// The results of the social manager, sent through its static dispatcher.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::social {

class FacebookEvent : public platform::core::Event {
 public:
  static inline const std::string LOGGED_IN = "logged_in";
  static inline const std::string LOGGED_OUT = "logged_out";
  static inline const std::string LOGIN_FAILED = "login_failed";
  static inline const std::string INVITE_CANCELED = "invite_canceled";
  // params: the number of recipients (std::int32_t).
  static inline const std::string INVITE_COMPLETED = "invite_completed";
  static inline const std::string FRIENDS_LIST_SUCCESS = "friends_list_success";
  static inline const std::string FRIENDS_LIST_ERROR = "friends_list_error";
  // params: the data of the newest game request (std::string).
  static inline const std::string FACEBOOK_GAME_INVITE = "facebook_game_invite";

  explicit FacebookEvent(std::string type, std::any params = {}) : Event(std::move(type), std::move(params)) {}
};

}  // namespace vodurozarorezi::hedgewick::social
