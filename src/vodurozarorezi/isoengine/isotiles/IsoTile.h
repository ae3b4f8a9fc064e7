// The display record of one cell of a drawn layer: the cell record, the texture its display was
// made from, the display itself (an IsoImage, an IsoSprite holding an animated tile's armature,
// or a shape's picture) and its resting position. The layer makes, attaches and detaches it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/isoengine/IsoTexture.h"
#include "vodurozarorezi/isoengine/IsoTileInfo.h"

namespace vodurozarorezi::isoengine::isolayers {
class IsoLayer;
}

namespace vodurozarorezi::isoengine::isotiles {

class IsoTile {
 public:
  // Seconds of a change of alpha.
  static constexpr double ALPHA_TIME = 0.2;

  explicit IsoTile(std::string type = {}) : TileType(std::move(type)) {}
  IsoTile(const IsoTile&) = delete;
  IsoTile& operator=(const IsoTile&) = delete;

  // The texture name at the tile's last attaching.
  std::string TileName;
  std::string TileType;
  std::shared_ptr<IsoTileInfo> TileInfo;
  std::shared_ptr<IsoTexture> TileIsoTexture;
  // An animated tile's running armature.
  std::shared_ptr<platform::skeleton::Armature> Armature;
  std::shared_ptr<platform::display::DisplayObject> display;
  // Where the display rests (the stage shakes the house tile and brings it back here).
  platform::display::Point Position;

  // Tweens the display's alpha there (at once without a frame juggler); nothing when it is the
  // alpha last asked for.
  void SetAlpha(double alpha);
  double CurrentAlpha() const { return currentAlpha; }
  // Drops the record and the texture, disposes the armature and the display; idempotent.
  void Dispose();

 private:
  friend class isolayers::IsoLayer;
  double currentAlpha = 1;
  // Place in the layer's list of attached tiles, -1 when not attached.
  int attachedIndex = -1;
  // The picture's box relative to the cell's top vertex, unmirrored (fixed when the display is
  // made).
  platform::display::Rectangle picture;
};

}  // namespace vodurozarorezi::isoengine::isotiles
