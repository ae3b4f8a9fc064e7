// The revive messages of the other device (114 the revive, 115 a hold's start, 116 its end),
// replayed here without sending. A record that names no hero, or a hold that this device's
// own hero would have started, is traced and dropped.
#pragma once

#include <cstdint>

#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"

namespace vodurozarorezi::hedgewick::stages::player {

class PlayerMessages {
 public:
  // False when the record was dropped.
  static bool ApplyRevive(isovellobject::IVellObjectStage& stage, std::int32_t messageType,
                          const socketgamedata::SocketGameDataInfo& record);
};

}  // namespace vodurozarorezi::hedgewick::stages::player
