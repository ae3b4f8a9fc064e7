// One message between players, kept in the user record's inbox.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::userprofile {

class InboxMessage : public platform::codec::Record<InboxMessage> {
 public:
  std::string Id;
  std::int32_t Type = 0;
  std::string FromName;
  std::string FromUserId;
  std::string Payload;
  bool Read = false;
  double DateTime = std::numeric_limits<double>::quiet_NaN();

  static void DeclareMembers(platform::codec::Members<InboxMessage>& m);
};

}  // namespace vodurozarorezi::userprofile
