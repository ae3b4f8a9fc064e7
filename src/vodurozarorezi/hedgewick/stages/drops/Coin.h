// A coin: its worth goes to the taker's coins of the match.
#pragma once

#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class Coin : public DropBase {
 public:
  Coin(std::string id, std::int32_t assetTypeId, std::int32_t lvl, isovellobject::IVellObjectStage* stage)
      : DropBase(std::move(id), assetTypeId, lvl, stage, "Drops/CoinImage") {}
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
