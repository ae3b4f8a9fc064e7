// One tile texture of a season map: a still picture (an atlas texture), an animated one (a child
// armature of the season skeleton, built again by name for every tile that shows it) or, in the
// map builder's view, a plain shape. Offsets come from the "MapAsset" armature it was read from.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Texture.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vodurozarorezi::isoengine {

class IsoTexture {
 public:
  static inline const std::string TEXTURE_SHAPE = "texture_shape";
  static inline const std::string TEXTURE_IMAGE = "texture_image";
  static inline const std::string TEXTURE_ARMATURE = "texture_armature";

  explicit IsoTexture(std::string type) : TextureType(std::move(type)) {}

  std::string TextureType;
  // Animated tiles: the season factory that builds the tile's armature by the texture's name.
  std::shared_ptr<platform::skeleton::SkeletonFactory> ArmatureFactory;
  // A still tile's texture; an animated tile's measured display (its width and height are the
  // tile's drawing box); a shape's picture.
  std::variant<std::monostate, std::shared_ptr<platform::display::Texture>,
               std::shared_ptr<platform::display::DisplayObject>>
      UseObject;
  // Where the drawing's top-left corner lies relative to the cell's centre.
  platform::display::Point OffsetPivot;
  // Offset of the tile's display from the cell's top vertex.
  platform::display::Point OffsetPosition;
  // A still tile's scale.
  platform::display::Point Scaling{1, 1};

  // The texture or the display of UseObject, or null.
  std::shared_ptr<platform::display::Texture> UseTexture() const;
  std::shared_ptr<platform::display::DisplayObject> UseDisplay() const;

  // An animated texture releases its factory (shared by every animated tile of the map: a second
  // release does nothing); every texture drops what it uses.
  void Dispose();
};

}  // namespace vodurozarorezi::isoengine
