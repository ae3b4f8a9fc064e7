// The back office's inbox calls: fetching the player's messages into the profile and sending a
// private message. Static, with a dispatcher of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/Json.h"
#include "platform/core/StaticDispatcher.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::backoffice {

class Messages : public platform::core::StaticDispatcher<Messages> {
 public:
  // Adds each message of the reply to the profile's inbox (one per id), storing the profile
  // after each, then "inbox_get_messages_success" (also for an empty body);
  // "inbox_get_messages_error" for a failed request or a body that is no JSON list. A reply
  // that arrives after the identity changed changes nothing and counts as an error.
  static void GetMessages();
  // Only while a user is registered: "inbox_message_sent" or "inbox_message_error".
  static void SendMessage(const std::string& to, std::int32_t type, const std::string& payload);

  // A message of a reply; null for an entry without a usable id.
  static std::shared_ptr<userprofile::InboxMessage> MessageOf(const nlohmann::json& entry);
};

}  // namespace vodurozarorezi::backoffice
