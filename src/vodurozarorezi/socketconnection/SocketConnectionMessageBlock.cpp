// SocketConnectionMessageBlock: its stored members and the inbox message it carries.
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"

#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::socketconnection {

// The five members come from the ControlBlock base, so the codec's record and the JSON block share
// one set of fields.
void SocketConnectionMessageBlock::DeclareMembers(platform::codec::Members<SocketConnectionMessageBlock>& m) {
  m.Add("UserId", &SocketConnectionMessageBlock::UserId)
      .Add("BlockId", &SocketConnectionMessageBlock::BlockId)
      .Add("Type", &SocketConnectionMessageBlock::Type)
      .Add("Data", &SocketConnectionMessageBlock::Data)
      .Add("ToUser", &SocketConnectionMessageBlock::ToUser);
}

// Each SocketConnection calls this when it is built, so it runs once per link.
void SocketConnectionMessageBlock::RegisterClassAlias() {
  platform::codec::ClassRegistry::getInstance().RegisterClassAlias<SocketConnectionMessageBlock>(
      "SocketConnectionMessageBlock");
}

std::optional<SocketConnectionMessageBlock> SocketConnectionMessageBlock::fromJSONString(std::string_view text) {
  // Reading and its checks are the base's; the result is only moved into this type.
  auto block = ControlBlock::Read(text);
  if (!block) return std::nullopt;
  return SocketConnectionMessageBlock(std::move(*block));
}

std::shared_ptr<userprofile::InboxMessage> SocketConnectionMessageBlock::ParseInboxMessage() const {
  auto fields = ReadInboxFields();
  if (!fields) return nullptr;
  auto message = std::make_shared<userprofile::InboxMessage>();
  // The id is the block's own BlockId, while the other four values come from Data. The texts are
  // moved out of the local fields, so the block itself stays unchanged and can be parsed again.
  message->Id = BlockId;
  message->Type = fields->kind;
  message->FromName = std::move(fields->fromName);
  message->FromUserId = std::move(fields->fromUserId);
  message->Payload = std::move(fields->payload);
  return message;
}

}  // namespace vodurozarorezi::socketconnection
