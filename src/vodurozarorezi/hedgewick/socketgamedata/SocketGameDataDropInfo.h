// A coin or diamond drop's state in the game-data exchange: the object state plus its amount.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataDropInfo : public platform::codec::Record<SocketGameDataDropInfo, SocketGameDataInfo> {
 public:
  double Amount = 0;

  static void DeclareMembers(platform::codec::Members<SocketGameDataDropInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
