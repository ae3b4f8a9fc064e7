// The guard dog: a trap that runs at the minions that come near its post, bites them one at a
// time, and walks back (to its post, or to the house when that is nearer) once none is left near
// the post. Minions attack and follow it, one at a time. While it runs it holds the cell it
// stands on in its layer; cells are counted per holder, so leaving a cell never frees one that
// another trap holds too.
#pragma once

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class Dog : public TrapBase {
 public:
  static constexpr double SCALE = 1.2;
  static constexpr double HIT_RANGE = 50;
  static inline const std::string MOVE_SOUND = "assets/sounds/traps/Dog_Move.mp3";

  Dog(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage);

  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;

 protected:
  void Build() override;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
