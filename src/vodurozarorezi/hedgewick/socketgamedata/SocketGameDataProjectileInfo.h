// A projectile's state in the game-data exchange: the object state plus its flight.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataProjectileInfo : public platform::codec::Record<SocketGameDataProjectileInfo, SocketGameDataInfo> {
 public:
  double MaximumDistance = std::numeric_limits<double>::quiet_NaN();
  double Angle = std::numeric_limits<double>::quiet_NaN();

  static void DeclareMembers(platform::codec::Members<SocketGameDataProjectileInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
