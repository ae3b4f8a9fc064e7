// The TNT mine: put down, it waits on its tile, silent; the first minion within its trigger
// distance arms it (on the other device: a state record with the in-range flag), and 3 s later it
// blows up every minion within its range.
#pragma once

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/ExplosiveTrap.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class TNTMine : public ExplosiveTrap {
 public:
  static constexpr double FUSE_TIME = 3000;
  static inline const std::string STILL = "Still";
  static inline const std::string ACTIVATE = "Activate";

  TNTMine(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage);

  // The countdown is built hidden.
  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  // Put down: active (it refreshes its targets) but not yet ready.
  void TrapReady() override;
  // True arms it once: ready, the spark, "Activate", the countdown shown.
  void AttackInRange(bool value) override;
  void Update(IVellObjectStage* s, double time) override;

  bool IsActivated() const { return isActivated; }

 private:
  bool isActivated = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
