// The JSON control block of the socket protocol, as both ends of a link write and read it: five
// members matched by name, written as one compact JSON object followed by the frame tag. Also the
// fields of the inbox notification (type 10), escaped so that none holds the ";" between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace vodurozarorezi::socketwire {

class ControlBlock {
 public:
  static inline const std::string EOF_TAG{FRAME_TAG};
  // Longest control block text a reader takes; the room id, the user ids and the inbox fields
  // all fit many times over.
  static constexpr std::size_t MAX_JSON_BYTES = 16 * 1024;

  // The fields of an inbox notification's `Data`, unescaped.
  struct InboxFields {
    std::int32_t kind = 0;
    std::string fromName;
    std::string fromUserId;
    std::string payload;
  };

  ControlBlock() = default;
  ControlBlock(std::int32_t type, std::string userId, std::string data = {})
      : UserId(std::move(userId)), Type(type), Data(std::move(data)) {}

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
  static std::optional<ControlBlock> Read(std::string_view text);

  // For type 10: the four ";"-separated fields of `Data`; nothing for another type or for fields
  // that do not read.
  std::optional<InboxFields> ReadInboxFields() const;
  // The `Data` of a type 10 block for these fields (the server's side of ReadInboxFields).
  static std::string InboxMessageData(std::int32_t kind, std::string_view fromName, std::string_view fromUserId,
                                      std::string_view payload);

  // The text without any occurrence of the frame tag (repeated until none is left, so that
  // removing one cannot join the pieces of another).
  static std::string WithoutTag(std::string_view text);
};

}  // namespace vodurozarorezi::socketwire
