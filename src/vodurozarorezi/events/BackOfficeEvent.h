// The back office's result events: a type and an optional params value.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/codec/AmfValue.h"
#include "platform/core/Event.h"

namespace vodurozarorezi::events {

class BackOfficeEvent : public platform::core::Event {
 public:
  // Registration outcomes; params: the RegisterUserReply of the request they answer.
  static inline const std::string REGISTER_USER_SUCCESS = "register_user_success";
  static inline const std::string REGISTER_USER_FAILED = "register_user_failed";
  static inline const std::string MATCH_MAKING_REGISTER_SUCCESS = "match_making_register_success";
  static inline const std::string MATCH_MAKING_REGISTER_FAILED = "match_making_register_failed";
  static inline const std::string MATCH_MAKING_ATTEMPT = "match_making_attempt";
  // params: the backoffice::MatchMakingResult of the room.
  static inline const std::string MATCH_MAKING_ROOM_READY = "match_making_room_ready";
  static inline const std::string MATCH_MAKING_CREATE_ROOM_READY = "match_making_create_room_ready";
  static inline const std::string MATCH_MAKING_CREATE_ROOM_FAILED = "match_making_create_room_failed";
  static inline const std::string MATCH_MAKING_GET_ROOM_INFO_READY = "match_making_get_room_info_ready";
  static inline const std::string MATCH_MAKING_GET_ROOM_INFO_FAILED = "match_making_get_room_info_failed";
  // The cloud-save upload's outcome (no params).
  static inline const std::string GAME_DATA_SAVE_SUCCESS = "game_data_save_success";
  static inline const std::string GAME_DATA_SAVE_ERROR = "game_data_save_error";
  // The cloud-save fetch's outcome, apart from the upload's so neither is taken for the other.
  // Params: the GameDataReply of the fetch they answer.
  static inline const std::string GAME_DATA_GET_SUCCESS = "game_data_get_success";
  static inline const std::string GAME_DATA_GET_ERROR = "game_data_get_error";
  static inline const std::string GET_FRIENDS_LIST_ERROR = "get_friend_list_error";
  // params: std::vector<std::shared_ptr<users::UserInfo>>, nearest first.
  static inline const std::string GET_CLOSEST_PLAYERS_SUCCESS = "get_closest_players_success";
  static inline const std::string GET_CLOSEST_PLAYERS_FAILED = "get_closest_players_failed";
  static inline const std::string INBOX_GET_MESSAGES_SUCCESS = "inbox_get_messages_success";
  static inline const std::string INBOX_GET_MESSAGES_ERROR = "inbox_get_messages_error";
  static inline const std::string INBOX_MESSAGE_SENT = "inbox_message_sent";
  static inline const std::string INBOX_MESSAGE_ERROR = "inbox_message_error";
  // params: the backoffice::PromoXml read.
  static inline const std::string PROMO_XML_AVAILABLE = "promo_xml_available";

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

}  // namespace vodurozarorezi::events
