// InboxMessage: its stored members.
#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::userprofile {

void InboxMessage::DeclareMembers(platform::codec::Members<InboxMessage>& m) {
  m.Add("Id", &InboxMessage::Id)
      .Add("Type", &InboxMessage::Type)
      .Add("FromName", &InboxMessage::FromName)
      .Add("FromUserId", &InboxMessage::FromUserId)
      .Add("Payload", &InboxMessage::Payload)
      .Add("Read", &InboxMessage::Read)
      .Add("DateTime", &InboxMessage::DateTime);
}

}  // namespace vodurozarorezi::userprofile
