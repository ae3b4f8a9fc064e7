// The dynamite: put down, its fuse burns 5 s, then it blows up every minion in range. It blocks
// no cell: it stands on the heroes' walking layer and leaves the tile free for everyone.
#pragma once

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/ExplosiveTrap.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class Dynamite : public ExplosiveTrap {
 public:
  static constexpr double FUSE_TIME = 5000;
  static inline const std::string STILL = "Still";

  Dynamite(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage)
      : ExplosiveTrap(std::move(id), typeId, lvl, stage, FUSE_TIME) {}

  // Lights the fuse.
  void TrapReady() override;
  // The countdown shows on the ghost already.
  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  void Update(IVellObjectStage* s, double time) override;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
