// Dynamite: lit when put down.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Dynamite.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Plays the still animation and lights the fuse through the base TrapReady, which sets the
// IsActive flag that Update needs before it burns any time.
void Dynamite::TrapReady() {
  if (!ObjectInfo) return;
  if (const auto& skin = ObjectArmature()) skin->GetAnimation().GotoAndPlay(STILL);
  TrapBase::TrapReady();
}

void Dynamite::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                       bool cache) {
  TrapBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (ObjectInfo) BuildText(true);
}

void Dynamite::Update(IVellObjectStage* s, double time) {
  if (!ObjectInfo || !s) return;
  if (ObjectInfo->IsActive) Burn(*s, time);
  // Burn may set off the blast, so ObjectInfo is tested again before the base update.
  if (ObjectInfo) TrapBase::Update(s, time);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
