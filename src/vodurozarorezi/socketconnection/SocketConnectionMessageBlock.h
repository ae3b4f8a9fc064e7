// The JSON control block of the socket protocol. It never travels as AMF 3, but its alias is part
// of the table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Record.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionMessageBlock : public platform::codec::Record<SocketConnectionMessageBlock> {
 public:
  static inline const std::string EOF_TAG = "{EOF}";
  // Longest control block text a reader takes; the room id, the user ids and the inbox fields
  // all fit many times over.
  static constexpr std::size_t MAX_JSON_BYTES = 16 * 1024;

  SocketConnectionMessageBlock() = default;
  SocketConnectionMessageBlock(std::int32_t type, std::string userId, std::string data = {})
      : UserId(std::move(userId)), Type(type), Data(std::move(data)) {}

  // Registers "SocketConnectionMessageBlock"; repeating it changes nothing.
  static void RegisterClassAlias();

  std::string UserId;
  std::string BlockId;
  std::int32_t Type = 0;
  std::string Data;
  std::string ToUser;

  // The block as JSON without white space, followed by the frame tag. The tag is taken out of
  // every member first, so the text always makes exactly one frame.
  std::string toJSONString() const;
  // The block of a JSON object (members matched by name, others ignored); nothing when the text
  // is no JSON object, is too long, or a member holds the frame tag (which JSON escapes could
  // smuggle past the framing).
  static std::optional<SocketConnectionMessageBlock> fromJSONString(std::string_view text);

  // For type 10: the inbox message of `BlockId` and the four ";"-separated fields of `Data`;
  // nothing for another type or for fields that do not read.
  std::shared_ptr<userprofile::InboxMessage> ParseInboxMessage() const;
  // The `Data` of a type 10 block for these fields (the server's side of ParseInboxMessage).
  static std::string InboxMessageData(std::int32_t kind, std::string_view fromName, std::string_view fromUserId,
                                      std::string_view payload);

  // The text without any occurrence of the frame tag (repeated until none is left, so that
  // removing one cannot join the pieces of another).
  static std::string WithoutTag(std::string_view text);

  static void DeclareMembers(platform::codec::Members<SocketConnectionMessageBlock>& m);
};

}  // namespace vodurozarorezi::socketconnection
