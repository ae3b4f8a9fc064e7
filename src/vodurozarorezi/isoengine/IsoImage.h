// A single textured image in a depth-sorted layer: every still tile, and pictures that fly over
// the map. Owners fill the fields and derive the depth box with UpdateDepthBox.
#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "vodurozarorezi/isoengine/IsoDisplayObjectType.h"
#include "vodurozarorezi/isoengine/IsoSortable.h"

namespace vodurozarorezi::isoengine {

class IsoImage : public platform::display::Image, public IsoSortable {
 public:
  explicit IsoImage(std::shared_ptr<platform::display::Texture> texture)
      : Image(std::move(texture)), IsoSortable(IsoDisplayObjectType::IMAGE) {}

  // A free position slot for the image's owner.
  platform::display::Point Position;

  // As IsoSprite::UpdateDepthBox.
  void UpdateDepthBox(double shift = 0) { PlaceDepthBox(x, y, shift); }
};

}  // namespace vodurozarorezi::isoengine
