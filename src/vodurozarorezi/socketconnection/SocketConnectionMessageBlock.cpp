// SocketConnectionMessageBlock: its stored members and its operations.
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"

#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::socketconnection {

void SocketConnectionMessageBlock::DeclareMembers(platform::codec::Members<SocketConnectionMessageBlock>& m) {
  m.Add("UserId", &SocketConnectionMessageBlock::UserId)
      .Add("BlockId", &SocketConnectionMessageBlock::BlockId)
      .Add("Type", &SocketConnectionMessageBlock::Type)
      .Add("Data", &SocketConnectionMessageBlock::Data)
      .Add("ToUser", &SocketConnectionMessageBlock::ToUser);
}

void SocketConnectionMessageBlock::RegisterClassAlias() {
  platform::codec::ClassRegistry::getInstance().RegisterClassAlias<SocketConnectionMessageBlock>(
      "SocketConnectionMessageBlock");
}

}  // namespace vodurozarorezi::socketconnection
