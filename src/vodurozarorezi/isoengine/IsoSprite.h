// A display container in a depth-sorted layer: every movable map object and every animated tile.
// Owners set the tile position and the relative extents, then derive the depth box with
// UpdateDepthBox whenever the thing is placed or moves.
#pragma once

#include "platform/display/Sprite.h"
#include "vodurozarorezi/isoengine/IsoDisplayObjectType.h"
#include "vodurozarorezi/isoengine/IsoSortable.h"

namespace vodurozarorezi::isoengine {

class IsoSprite : public platform::display::Sprite, public IsoSortable {
 public:
  IsoSprite() : IsoSortable(IsoDisplayObjectType::SPRITE) {}

  // Records the display position and derives the depth box from TileRealPos and the relative
  // extents, all four bounds shifted by `shift` (a mover's vertical display offset, in tiles).
  void UpdateDepthBox(double shift = 0) { PlaceDepthBox(x, y, shift); }
};

}  // namespace vodurozarorezi::isoengine
