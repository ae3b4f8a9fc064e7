// A diamond: its worth goes to the taker's diamonds of the match.
#pragma once

#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class Diamond : public DropBase {
 public:
  Diamond(std::string id, std::int32_t assetTypeId, std::int32_t lvl, isovellobject::IVellObjectStage* stage)
      : DropBase(std::move(id), assetTypeId, lvl, stage, "Drops/DiamondImage") {}
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
