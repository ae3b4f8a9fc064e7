// TNTMine: waiting, armed, counting down.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TNTMine.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Waits in two stages: TrapReady only makes the mine active, and the first AttackInRange(true)
// runs the base TrapReady and shows the countdown. From then on Update burns the fuse.
TNTMine::TNTMine(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage)
    : ExplosiveTrap(std::move(id), typeId, lvl, stage, FUSE_TIME) {
  DispatchOnAttackRange = true;
  maxSoundVolume = 1;
}

void TNTMine::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                      bool cache) {
  TrapBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (ObjectInfo) BuildText(false);
}

void TNTMine::TrapReady() {
  if (!ObjectInfo) return;
  if (const auto& skin = ObjectArmature()) skin->GetAnimation().GotoAndPlay(STILL);
  // The base TrapReady is held back until arming, so TrapIsReady stays false and no ambient sound
  // starts here.
  ObjectInfo->IsActive = true;
}

void TNTMine::AttackInRange(bool value) {
  if (!ObjectInfo) return;
  // Later in-range calls neither restart the animation nor arm the mine again; they only reach the
  // base.
  if (value && !isActivated) {
    TrapBase::TrapReady();
    if (const auto& skin = ObjectArmature()) skin->GetAnimation().GotoAndPlay(ACTIVATE);
    isActivated = true;
    ShowText();
  }
  TrapBase::AttackInRange(value);
}

void TNTMine::Update(IVellObjectStage* s, double time) {
  if (!ObjectInfo || !s) return;
  // IsActive is already true while the mine waits, so isActivated is what holds the fuse back.
  if (isActivated && ObjectInfo->IsActive) Burn(*s, time);
  if (ObjectInfo) TrapBase::Update(s, time);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
