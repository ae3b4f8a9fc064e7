// The pick-up message (105) from the host: the named drop is taken by the named hero here too.
// A record that does not come from the host, names no live drop or no hero is traced and
// dropped.
#pragma once

#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class DropMessages {
 public:
  // False when the record was dropped.
  static bool ApplyTakeObject(isovellobject::IVellObjectStage& stage, const socketgamedata::SocketGameDataInfo& record);
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
