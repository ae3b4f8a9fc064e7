// The JSON control block of the socket protocol (its text is the wire library's). It never
// travels as AMF 3, but its alias is part of the table.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/codec/Record.h"
#include "vodurozarorezi/socketwire/ControlBlock.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionMessageBlock : public platform::codec::Record<SocketConnectionMessageBlock>,
                                     public socketwire::ControlBlock {
 public:
  using ControlBlock::ControlBlock;
  SocketConnectionMessageBlock() = default;
  explicit SocketConnectionMessageBlock(ControlBlock block) : ControlBlock(std::move(block)) {}

  // Registers "SocketConnectionMessageBlock"; repeating it changes nothing.
  static void RegisterClassAlias();

  // The block of a JSON object (members matched by name, others ignored); nothing when the text
  // is no JSON object, is too long, or a member holds the frame tag.
  static std::optional<SocketConnectionMessageBlock> fromJSONString(std::string_view text);

  // For type 10: the inbox message of `BlockId` and the four ";"-separated fields of `Data`;
  // nothing for another type or for fields that do not read.
  std::shared_ptr<userprofile::InboxMessage> ParseInboxMessage() const;

  static void DeclareMembers(platform::codec::Members<SocketConnectionMessageBlock>& m);
};

}  // namespace vodurozarorezi::socketconnection
