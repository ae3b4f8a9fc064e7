// Spike: the anchor one tile up.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Spike.h"

#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Moves the anchor one tile back and shifts the picture the opposite way, so it stays on its tile.
void Spike::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                    bool cache) {
  TrapBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (!ObjectInfo || !mapInfo || !ObjectSprite()) return;
  const double tileHeight = mapInfo->TileHeight;
  // The pivot is in unscaled units: at scale 0.5, a 60 px tile needs 120.
  ObjectSprite()->pivotY -= scaleX != 0 ? tileHeight / scaleX : tileHeight;
  AddPos.y = -tileHeight;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
