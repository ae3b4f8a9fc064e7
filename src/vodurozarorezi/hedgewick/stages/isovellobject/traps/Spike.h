// Ground spikes: the picture shows on its tile while the anchor and the depth box lie one tile
// further back, so minions standing on the spikes are drawn in front of them.
#pragma once

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class Spike : public TrapBase {
 public:
  using TrapBase::TrapBase;

  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
