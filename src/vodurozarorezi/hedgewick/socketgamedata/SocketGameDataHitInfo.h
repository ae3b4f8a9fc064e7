// One target of an attack (or the killer of an object) in the game-data exchange.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataHitInfo : public platform::codec::Record<SocketGameDataHitInfo> {
 public:
  std::string TargetId;
  std::shared_ptr<utils::AmfPoint> UnderAttackGoingPosition;

  static void DeclareMembers(platform::codec::Members<SocketGameDataHitInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
