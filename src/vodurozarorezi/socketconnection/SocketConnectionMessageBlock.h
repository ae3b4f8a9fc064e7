// The JSON control block of the socket protocol. It never travels as AMF 3, but its alias is part
// of the table.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::socketconnection {

class SocketConnectionMessageBlock : public platform::codec::Record<SocketConnectionMessageBlock> {
 public:
  static inline const std::string EOF_TAG = "{EOF}";

  // Registers "SocketConnectionMessageBlock"; repeating it changes nothing.
  static void RegisterClassAlias();

  std::string UserId;
  std::string BlockId;
  std::int32_t Type = 0;
  std::string Data;
  std::string ToUser;

  static void DeclareMembers(platform::codec::Members<SocketConnectionMessageBlock>& m);
};

}  // namespace vodurozarorezi::socketconnection
