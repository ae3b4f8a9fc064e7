// A plain drawing of a loaded season map for looking at the art: the repeated ground, then the
// tiles of the "background" layer in y-order and of the "foreground" layer in depth order, each
// placed as the map display places them (a still tile's picture pivoted on its cell's centre, an
// animated tile's armature on it). Test-only: the game's map display culls and animates.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace bundles {

struct MapPreview {
  std::shared_ptr<platform::display::Sprite> root;
  std::vector<std::shared_ptr<platform::skeleton::Armature>> armatures;
};

MapPreview DrawMap(vodurozarorezi::isoengine::IsoMapInfo& map);

}  // namespace bundles
