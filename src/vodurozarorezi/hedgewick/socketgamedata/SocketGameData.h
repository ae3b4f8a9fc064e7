// One message of the in-stage exchange: its type, a request id that is never set, and its records.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameData : public platform::codec::Record<SocketGameData> {
 public:
  std::int32_t DataTypeId = 0;
  platform::codec::AmfValue RequestId = platform::codec::Null{};
  std::vector<platform::codec::AmfValue> GameDataInfo;

  static void DeclareMembers(platform::codec::Members<SocketGameData>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
