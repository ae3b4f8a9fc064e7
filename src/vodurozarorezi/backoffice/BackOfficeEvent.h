// The back office's events: a type and an optional params value.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/codec/AmfValue.h"
#include "platform/core/Event.h"

namespace vodurozarorezi::backoffice {

class BackOfficeEvent : public platform::core::Event {
 public:
  // Registration outcomes; params: the RegisterUserReply of the request they answer.
  static inline const std::string REGISTER_USER_SUCCESS = "register_user_success";
  static inline const std::string REGISTER_USER_FAILED = "register_user_failed";
  // The cloud-save upload's outcome (no params).
  static inline const std::string GAME_DATA_SAVE_SUCCESS = "game_data_save_success";
  static inline const std::string GAME_DATA_SAVE_ERROR = "game_data_save_error";
  // The cloud-save fetch's outcome, apart from the upload's so neither is taken for the other.
  // Params: the GameDataReply of the fetch they answer.
  static inline const std::string GAME_DATA_LOAD_SUCCESS = "game_data_load_success";
  static inline const std::string GAME_DATA_LOAD_ERROR = "game_data_load_error";
  static inline const std::string INBOX_GET_MESSAGES_SUCCESS = "inbox_get_messages_success";
  static inline const std::string INBOX_GET_MESSAGES_ERROR = "inbox_get_messages_error";
  static inline const std::string GET_FRIEND_LIST_ERROR = "get_friend_list_error";

  explicit BackOfficeEvent(std::string type, std::any params = {});
};

// Which registration request an outcome belongs to.
struct RegisterUserReply {
  std::uint64_t requestId = 0;
};

// Which fetch an outcome belongs to and whose record it asked for; on success the decoded
// record (a null value when the back office holds no save).
struct GameDataReply {
  std::uint64_t requestId = 0;
  std::string userId;
  platform::codec::AmfValue value;
};

}  // namespace vodurozarorezi::backoffice
